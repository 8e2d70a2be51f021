#pragma once

// Whole blocks with known results at 44100 Hz, "Freq" 0.5 and zero filter
// history, shared by the processor-level and the binary-level tests. Unlisted
// parameters are at their defaults.

#include <string>
#include <vector>

struct BlockExample
{
    std::string name;
    float drive, shape;
    bool more;
    std::vector<std::vector<float>> input, output;
};

inline std::vector<BlockExample> blockExamples()
{
    return {
        { "Impulse", 0.2f, 0.0f, false, { { 1, 0, 0, 0 } }, { { 0.9433258f, 0, 0, 0 } } },
        { "ConstantHalf", 0.2f, 0.0f, false, { { 0.5f, 0.5f, 0.5f, 0.5f } },
          { { 0.5054151f, 0.5056863f, 0.5061920f, 0.5068816f } } },
        // Every low-band call rises above the high-band input before it; no
        // high-band call does.
        { "DriveAndShapeFull", 1.0f, 1.0f, false, { { -0.5f, -0.5f, -0.5f, -0.5f } },
          { { -0.5270975f, -0.5321290f, -0.5415889f, -0.5546444f } } },
        // Channel 1's first high-band call compares with channel 0's last low band
        // and rises; its later ones compare 0 with 0 and do not.
        { "ShaperMemoryCrossesChannels", 1.0f, 1.0f, false, { { -0.5f, -0.5f, -0.5f }, { 0, 0, 0 } },
          { { -0.5270975f, -0.5321290f, -0.5415889f }, { 0.002807478f, 0.001684487f, 0.001684487f } } },
    };
}

// A constant 0.01 settles here once the low band has taken all of it.
struct SettledExample
{
    bool more;
    float output;
};

inline std::vector<SettledExample> settledExamples()
{
    return { { false, 0.010360f }, { true, 0.030416f } };
}

constexpr float exampleTolerance = 1.0e-6f;
