// The background music: a slow music-box waltz in C major, written out note by note, three minutes
// long so that it bears hours of listening: the tune, a lighter variation an octave down, a second
// tune in A minor, the tune again on a marimba, and a quiet close that leads home. It loops without
// a seam: the last bar leads back into the first, and the room's echo of the end carries into the start.
#include "SoundRecipes.h"

#include "Adsr.h"
#include "Filters.h"
#include "Instruments.h"
#include "Mixing.h"
#include "Noise.h"
#include "Oscillators.h"
#include "Pitch.h"
#include "Reverb.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrelune::SoundGen {
namespace {

constexpr int BeatsPerBar = 3;
constexpr double BeatSeconds = 0.75;  // 80 beats a minute: unhurried, and a whole number of samples (33075)

// The tune: four phrases of four bars. A note is name:beats, "-" is a rest, "|" closes a bar.
constexpr std::string_view Melody =
    "C5:1 E5:1 G5:1 | A5:2 G5:1 | F5:1 E5:1 D5:1 | E5:3 |"
    "C5:1 E5:1 G5:1 | A5:1 C6:1 A5:1 | G5:1 F5:1 D5:1 | D5:2 -:1 |"
    "E5:1.5 D5:0.5 C5:1 | A4:2 C5:1 | G4:1 C5:1 E5:1 | D5:3 |"
    "F5:1 A5:1 F5:1 | E5:1 G5:1 E5:1 | D5:1.5 E5:0.5 D5:1 | C5:2 G4:1 |";

// One chord a bar, under the tune.
constexpr std::string_view Chords = "C F G C  C F G G  Am F C G  F C G C";

// The second tune, in the relative minor, turning back to C major at its end.
constexpr std::string_view MinorMelody =
    "A4:1 C5:1 E5:1 | F5:2 E5:1 | D5:1 C5:1 B4:1 | C5:3 |"
    "A4:1 C5:1 E5:1 | A5:1.5 G5:0.5 F5:1 | E5:1 D5:1 B4:1 | E5:2 -:1 |"
    "F5:1 E5:1 D5:1 | C5:2 A4:1 | D5:1 C5:1 B4:1 | A4:3 |"
    "F5:1 A5:1 F5:1 | E5:1 C5:1 A4:1 | B4:1.5 C5:0.5 D5:1 | G4:2 -:1 |";
constexpr std::string_view MinorChords = "Am F C Am  Am Dm Em Em  Dm Am Em Am  F C G G";

// The close: the tune's first and last phrases, slower in feeling (long notes), over held chords.
constexpr std::string_view CloseMelody =
    "C5:3 | A4:3 | F4:1.5 A4:1.5 | G4:3 |"
    "E5:3 | D5:3 | C5:1.5 E5:1.5 | D5:3 |"
    "C5:3 | A4:2 C5:1 | G4:3 | E4:3 |"
    "F4:3 | E4:3 | D4:1.5 F4:1.5 | G4:3 |";
constexpr std::string_view CloseChords = "C F F G  C G C G  Am F C C  F C G G";

enum class Lead { MusicBox = 0, LowMusicBox = 1, Marimba = 2 };

// One pass through sixteen bars, and how it is played.
struct Section {
    std::string_view melody;
    std::string_view chords;
    Lead lead;
    bool pahPah;      // the chord on beats two and three
    double padLevel;  // the held chord underneath
};
constexpr Section Sections[] = {
    {Melody, Chords, Lead::MusicBox, true, 0.035},
    {Melody, Chords, Lead::LowMusicBox, false, 0.05},
    {MinorMelody, MinorChords, Lead::MusicBox, true, 0.04},
    {Melody, Chords, Lead::Marimba, true, 0.03},
    {CloseMelody, CloseChords, Lead::MusicBox, false, 0.055},
};

struct Chord {
    std::string_view name;
    const char* bass;
    const char* voicing[3];  // close voicing around middle C, so the harmony moves by small steps
};
constexpr Chord ChordShapes[] = {
    {"C", "C3", {"C4", "E4", "G4"}},  {"F", "F2", {"C4", "F4", "A4"}},  {"G", "G2", {"B3", "D4", "G4"}},
    {"Am", "A2", {"C4", "E4", "A4"}}, {"Dm", "D3", {"D4", "F4", "A4"}}, {"Em", "E3", {"B3", "E4", "G4"}},
};

struct Note {
    double beat;  // from the start of the loop
    double beats;
    double hz;
};

// Splits a score into words; a bar line is a word of its own.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
        } else if (text[at] == '|') {
            words.push_back(text.substr(at++, 1));
        } else {
            const std::size_t end = std::min(text.find_first_of(" |", at), text.size());
            words.push_back(text.substr(at, end - at));
            at = end;
        }
    }
    return words;
}

// Reads the melody; a bar that does not add up to three beats is a slip of the pen and stops the tool.
std::vector<Note> ReadMelody(std::string_view score, int& bars) {
    std::vector<Note> notes;
    double beat = 0.0;
    double barStart = 0.0;
    bars = 0;
    for (std::string_view word : Words(score)) {
        if (word == "|") {
            if (beat - barStart != BeatsPerBar)
                throw std::logic_error("bar " + std::to_string(bars + 1) + " of the tune is not three beats");
            barStart = beat;
            ++bars;
            continue;
        }
        const std::size_t colon = word.find(':');
        if (colon == std::string_view::npos) throw std::logic_error("note without length: " + std::string(word));
        const double beats = std::stod(std::string(word.substr(colon + 1)));
        const std::string_view name = word.substr(0, colon);
        if (name != "-") notes.push_back({beat, beats, NoteHz(name)});
        beat += beats;
    }
    return notes;
}

const Chord& ChordNamed(std::string_view name) {
    for (const Chord& chord : ChordShapes) {
        if (chord.name == name) return chord;
    }
    throw std::logic_error("unknown chord: " + std::string(name));
}

std::size_t BeatSample(double beat) { return SampleCount(beat * BeatSeconds); }

// Places a note in the loop; a note that would ring past the end is damped just before it, so
// the loop starts almost from silence when it is first played (only the room's echo wraps round).
void Place(Signal& loop, Signal note, std::size_t at, double gain) {
    const std::size_t room = loop.size() - at;
    if (note.size() > room) {
        note.resize(room);
        Adsr{0.002, 0.0, 1.0, std::min(0.3, Seconds(note) * 0.5)}.Shape(note);
    }
    MixIntoLoop(loop, note, at, gain);
}

}  // namespace

Signal AmbientMusic() {
    // Every section read first: the loop's length is their sum.
    struct Read {
        std::vector<Note> melody;
        std::vector<std::string_view> chords;
        int firstBar;
    };
    std::vector<Read> parts;
    int bars = 0;
    for (const Section& section : Sections) {
        int sectionBars = 0;
        Read part{ReadMelody(section.melody, sectionBars), Words(section.chords), bars};
        if (static_cast<int>(part.chords.size()) != sectionBars)
            throw std::logic_error("one chord per bar of the tune");
        for (Note& note : part.melody) note.beat += bars * BeatsPerBar;
        bars += sectionBars;
        parts.push_back(std::move(part));
    }

    Signal loop = Silence(bars * BeatsPerBar * BeatSeconds);
    // A player's touch: downbeats a little stronger, every note a hair early or late and never quite
    // the same twice (from a fixed seed, so the file never changes).
    Noise touch(7);
    const auto humanised = [&touch](double beat) {
        return BeatSample(beat) + static_cast<std::size_t>(touch.Unit() * 250.0);
    };
    const auto accent = [&touch](double beat) {
        const bool downbeat = static_cast<int>(beat) % BeatsPerBar == 0 && beat == static_cast<int>(beat);
        return (downbeat ? 1.0 : 0.82) * (0.93 + 0.07 * touch.Unit());
    };

    // (Each touch is drawn in its own statement: the order must not depend on the compiler.)
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const Section& section = Sections[index];
        for (const Note& note : parts[index].melody) {
            const double ring = std::max(2.2, (note.beats + 1.0) * BeatSeconds);
            const std::size_t at = humanised(note.beat);
            const double level = 0.5 * accent(note.beat);
            switch (section.lead) {
                case Lead::MusicBox: Place(loop, MusicBox(note.hz, ring), at, level); break;
                case Lead::LowMusicBox: Place(loop, MusicBox(note.hz * 0.5, ring + 0.6), at, level * 1.15); break;
                case Lead::Marimba: Place(loop, Marimba(note.hz, ring), at, level * 0.9); break;
            }
        }
    }

    for (int bar = 0; bar < bars; ++bar) {
        std::size_t index = 0;
        while (index + 1 < parts.size() && parts[index + 1].firstBar <= bar) ++index;
        const Section& section = Sections[index];
        const Chord& chord = ChordNamed(parts[index].chords[static_cast<std::size_t>(bar - parts[index].firstBar)]);
        const double first = bar * BeatsPerBar;
        const bool lastBar = bar == bars - 1;
        // Oom: the bass on the downbeat, soft and long, on a tine whose overtones let a phone's
        // small speaker carry it.
        Place(loop, MusicBox(NoteHz(chord.bass), 2.6), humanised(first), 0.34);
        // Pah-pah: the chord on beats two and three, quieter still (the last bar only once).
        for (int beat = 1; section.pahPah && beat < (lastBar ? 2 : BeatsPerBar); ++beat) {
            for (const char* note : chord.voicing) {
                const std::size_t at = humanised(first + beat);
                const double level = 0.1 * accent(first + beat);
                Place(loop, Marimba(NoteHz(note), 1.1), at, level);
            }
        }
        // A faint held chord underneath, so the harmony never drops out between notes.
        Signal pad = Silence(0.0);
        for (const char* note : chord.voicing) {
            MixInto(
                pad,
                Tone(Wave::Triangle, Wobble(Steady(NoteHz(note)), 0.05, 0.3), BeatsPerBar * BeatSeconds + 0.6, 1200.0),
                0.0);
        }
        Adsr{0.6, 0.4, 0.75, 0.9}.Shape(pad);
        Place(loop, std::move(pad), BeatSample(first), section.padLevel);
    }

    loop = WithRoomLooped(std::move(loop), {0.8, 0.5, 0.2, 0.0});
    FinishLoop(loop, -4.0);
    return loop;
}

}  // namespace Tovrelune::SoundGen
