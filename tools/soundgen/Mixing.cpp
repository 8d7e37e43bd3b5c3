// Mixing, levels and the last touches before a sound is written.
#include "Mixing.h"

#include "Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Tovrelune::SoundGen {
namespace {

// Combines sounds, measures them and gives them their final level. MixInto and MixIntoLoop add
// without clipping, so a sum may exceed full scale until FinishEffect or FinishLoop rescales it.
// Both finishers remove DC first and call Normalise last, because the earlier steps change the
// peak it measures.
constexpr double DcCutHz = 20.0;
constexpr double FadeInSeconds = 0.002;
constexpr double FadeOutSeconds = 0.012;
constexpr double LoudestAllowedDecibels = -1.0;

void Normalise(Signal& signal, double peakDecibels) {
    if (peakDecibels > LoudestAllowedDecibels) throw std::invalid_argument("a shipped sound must peak below -1 dBFS");
    const double peak = Peak(signal);
    // Silence has no peak to scale from, so it returns before the division. Otherwise a peak of
    // 2.0 with a target of -6 dB gives a gain of 0.501 / 2.0, about 0.25.
    if (peak <= 0.0) return;
    const double gain = DecibelsToGain(peakDecibels) / peak;
    for (float& sample : signal) sample = static_cast<float>(sample * gain);
}

}  // namespace

void MixInto(Signal& into, const Signal& sound, double atSeconds, double gain) {
    const std::size_t start = SampleCount(atSeconds);
    if (into.size() < start + sound.size()) into.resize(start + sound.size(), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) into[start + i] += static_cast<float>(sound[i] * gain);
}

void MixIntoLoop(Signal& loop, const Signal& sound, std::size_t atSample, double gain) {
    if (loop.empty()) return;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // With a loop of 100 samples and a start at 90, a 25-sample sound lands on 90 to 99 and
        // then 0 to 14. A sound longer than the loop overlaps itself.
        loop[(atSample + i) % loop.size()] += static_cast<float>(sound[i] * gain);
    }
}

Signal Modulated(Signal signal, const std::function<double(double seconds)>& level) {
    for (std::size_t i = 0; i < signal.size(); ++i) {
        signal[i] = static_cast<float>(signal[i] * level(static_cast<double>(i) / SampleRate));
    }
    return signal;
}

Signal Scaled(Signal signal, double gain) {
    for (float& sample : signal) sample = static_cast<float>(sample * gain);
    return signal;
}

double Peak(const Signal& signal) {
    double peak = 0.0;
    for (float sample : signal) peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    return peak;
}

double Rms(const Signal& signal) {
    if (signal.empty()) return 0.0;
    double sum = 0.0;
    for (float sample : signal) sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(signal.size()));
}

double DecibelsToGain(double decibels) { return std::pow(10.0, decibels / 20.0); }

void FinishEffect(Signal& signal, double peakDecibels) {
    signal = HighPass(std::move(signal), DcCutHz);
    const std::size_t fadeIn = std::min(SampleCount(FadeInSeconds), signal.size());
    // At 44100 Hz the fades are 88 and 529 samples. In a signal shorter than that they are cut to
    // its length and overlap, so both weights multiply the same samples.
    const std::size_t fadeOut = std::min(SampleCount(FadeOutSeconds), signal.size());
    for (std::size_t i = 0; i < fadeIn; ++i) {
        signal[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeIn));
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        const std::size_t at = signal.size() - 1 - i;  // the last sample gets weight 0
        signal[at] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeOut));
    }
    Normalise(signal, peakDecibels);
}

void FinishLoop(Signal& signal, double peakDecibels) {
    if (signal.empty()) return;
    double mean = 0.0;
    for (float sample : signal) mean += sample;
    mean /= static_cast<double>(signal.size());
    // Subtracting one constant shifts both ends equally, so the step from the last sample to the
    // first stays as it was.
    for (float& sample : signal) sample = static_cast<float>(sample - mean);
    Normalise(signal, peakDecibels);
}

}  // namespace Tovrelune::SoundGen
