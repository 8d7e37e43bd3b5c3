// A second-order filter (the usual audio cookbook shapes); its tuning may change between samples.
#pragma once

namespace Tovrelune::SoundGen {

class Biquad {
public:
    enum class Shape { LowPass = 0, HighPass = 1, BandPass = 2 };

    Biquad(Shape shape, double hz, double q);

    // Retunes without losing the filter's memory, for sweeps.
    void Tune(double hz, double q);
    float Process(float sample);

private:
    Shape _shape;
    double _b0 = 0, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

}  // namespace Tovrelune::SoundGen
