// Recording and telling what brooding did to the hatchling.
#include "core/creature/BroodOutcome.h"

#include "base/Numbers.h"
#include "core/creature/Genetics.h"
#include "core/creature/Incubation.h"

#include <string_view>

namespace Tovrelune::Core::Creature {

// Compares within a tolerance so that rounding alone does not count as a change.
bool BroodOutcome::Moved() const {
    if (!recorded) return false;
    using Base::WithinFloatTolerance;
    return !WithinFloatTolerance(wisdomBefore, wisdomAfter) || !WithinFloatTolerance(vigorBefore, vigorAfter) ||
           !WithinFloatTolerance(capacityBefore, capacityAfter) || !WithinFloatTolerance(sizeBefore, sizeAfter);
}

// Must run before the brooding is applied to the genes, otherwise both halves of the record would
// be equal. Without a nid, warmth and humidity keep their previous values.
void BroodOutcome::CaptureBefore(const Incubation* nid, const Genetics* genes) {
    if (genes == nullptr) return;
    if (nid != nullptr) {
        warmth = nid->warmth;
        humidity = nid->humidity;
    }
    wisdomBefore = genes->wisdom;
    vigorBefore = genes->vigor;
    capacityBefore = genes->capacity;
    sizeBefore = genes->size;
}

void BroodOutcome::CaptureAfter(const Genetics* genes) {
    if (genes == nullptr) return;
    wisdomAfter = genes->wisdom;
    vigorAfter = genes->vigor;
    capacityAfter = genes->capacity;
    sizeAfter = genes->size;
    // Set only here, so a record holding just its "before" half still answers false to Moved.
    recorded = true;
}

// The middle word given to each call is empty, so a gauge without a notable effect drops out of
// the sentence; when both drop out, the fixed sentence is returned.
std::string BroodOutcome::Describe() const {
    const std::string_view warmthWord = Incubation::Describe(warmth, "au frais", "", "au chaud");
    const std::string_view humidityWord = Incubation::Describe(humidity, "au sec", "", "dans l’humidité");
    if (warmthWord.empty() && humidityWord.empty()) return "Tu n’as rien changé à son nid.";
    std::string sentence = "Tu l’as couvée ";
    if (!warmthWord.empty() && !humidityWord.empty()) {
        sentence.append(warmthWord).append(" et ").append(humidityWord);
    } else {
        // Exactly one word is non-empty here, as the two other cases are handled above.
        sentence.append(warmthWord.empty() ? humidityWord : warmthWord);
    }
    sentence += '.';
    return sentence;
}

}  // namespace Tovrelune::Core::Creature
