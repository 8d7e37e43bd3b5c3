// What brooding changed at hatching, kept for the summary shown afterwards.
#pragma once

#include <string>

namespace Tovrelune::Core::Creature {

struct Genetics;
struct Incubation;

// Persisted record; fields are the save's keys, in order.
struct BroodOutcome {
    bool recorded = false;  // false until a hatching has happened
    float warmth = 0.0f;    // the brooding as it was at hatching
    float humidity = 0.0f;
    float wisdomBefore = 1.0f;  // inherited traits before brooding took effect
    float vigorBefore = 1.0f;
    float capacityBefore = 0.5f;
    float sizeBefore = 1.0f;
    float wisdomAfter = 1.0f;  // traits that came out of the egg
    float vigorAfter = 1.0f;
    float capacityAfter = 0.5f;
    float sizeAfter = 1.0f;

    // False when not recorded; otherwise true when a before/after pair differs beyond float tolerance.
    bool Moved() const;

    // Nothing when genes is null; copies the brooding (when nid is given) and the four traits as "before".
    void CaptureBefore(const Incubation* nid, const Genetics* genes);
    // Nothing when genes is null; copies the four traits as "after" and marks the outcome recorded.
    void CaptureAfter(const Genetics* genes);

    // One French sentence about the brooding, e.g. "Tu l’as couvée au chaud et au sec.".
    std::string Describe() const;
};

}  // namespace Tovrelune::Core::Creature
