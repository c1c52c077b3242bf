#pragma once
// placeholder until the unit lands
class PinkNoise
{
public:
    explicit PinkNoise (int) {}
    float getNextSample() { return 0.0f; }
};
