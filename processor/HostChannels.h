#pragma once

#include "LargestBlock.h"

#include <algorithm>
#include <vector>

// The channel arrays of one host block, made safe for the framework's VST 2.4
// wrapper. The wrapper copies each input into the output array of the same index
// and processes there; for a null output, or one that a lower channel already
// uses, it makes a temporary channel sized from the announced block size, which
// a longer block overruns, and it reads null inputs as if they were audio.
//
// Such arrays are swapped for scratch channels of our own before the wrapper
// sees them: a null input reads as silence, and after the block each scratch
// output is copied to its host array in channel order, so an array shared by
// several channels ends with the highest one, as the wrapper itself leaves it.
// Blocks whose arrays are all distinct and present are passed on untouched.
//
// The scratch channels hold a bounded part of a block, since a host that hands
// over no arrays can claim any length; a longer block goes through in parts.
template <typename Sample>
class HostChannels
{
public:
    // The longest part: what the wrapper's own temporary channels took (twice the
    // announced size, for every size honoured), so every block it handled comes
    // out exactly as before, but at least 2^18 samples.
    static int longestPart (long long announcedBlockSize)
    {
        return (int) std::max (2 * std::clamp (announcedBlockSize, 0LL, (long long) largestAnnouncedBlockSize), 1LL << 18);
    }

    // The most samples a scratch channel ever holds: the longest part there is.
    static constexpr int mostSamples = 2 * largestAnnouncedBlockSize;

    HostChannels (int maxInputs, int maxOutputs)
        : inputs ((size_t) maxInputs), outputs ((size_t) maxOutputs), scratchOutputs ((size_t) maxOutputs)
    {}

    // Room for blocks of up to numSamples, so that they allocate nothing. Never
    // empty: a scratch channel is a real array even for a block of no samples.
    void reserve (int numSamples)
    {
        numSamples = std::clamp (numSamples, 1, mostSamples);

        if ((size_t) numSamples > capacity)
        {
            capacity = (size_t) numSamples;
            storage.assign ((inputs.size() + outputs.size()) * capacity, Sample());
        }
    }

    // Whether the wrapper can take the host's arrays as they are.
    static bool areSafe (Sample* const* hostInputs, Sample* const* hostOutputs, int numInputs, int numOutputs)
    {
        if ((numInputs > 0 && hostInputs == nullptr) || (numOutputs > 0 && hostOutputs == nullptr))
            return false;

        for (int i = 0; i < numInputs; ++i)
            if (hostInputs[i] == nullptr)
                return false;

        for (int i = 0; i < numOutputs; ++i)
            if (hostOutputs[i] == nullptr || std::find (hostOutputs, hostOutputs + i, hostOutputs[i]) != hostOutputs + i)
                return false;

        return true;
    }

    // Arrays for the wrapper in place of the host's, for the numSamples (at most
    // a longest part) from sample `start` on; counts are clamped to the maxima
    // given at construction.
    void substitute (Sample* const* hostInputs, Sample* const* hostOutputs, int numInputs, int numOutputs,
                     int start, int numSamples)
    {
        numInputs = std::clamp (numInputs, 0, (int) inputs.size());
        numOutputs = std::clamp (numOutputs, 0, (int) outputs.size());
        reserve (numSamples);

        for (int i = 0; i < numInputs; ++i)
        {
            auto* host = hostInputs != nullptr ? hostInputs[i] : nullptr;
            inputs[(size_t) i] = host != nullptr ? host + start : scratch ((size_t) i);

            if (host == nullptr)
                std::fill_n (inputs[(size_t) i], numSamples, Sample());
        }

        for (int i = 0; i < numOutputs; ++i)
        {
            auto* host = hostOutputs != nullptr ? hostOutputs[i] : nullptr;
            const bool shared = host != nullptr && std::find (hostOutputs, hostOutputs + i, host) != hostOutputs + i;

            scratchOutputs[(size_t) i] = host == nullptr || shared;
            outputs[(size_t) i] = scratchOutputs[(size_t) i] ? scratch (inputs.size() + (size_t) i) : host + start;
        }
    }

    Sample** getInputs()  { return inputs.data(); }
    Sample** getOutputs() { return outputs.data(); }

    // After the part: each scratch output to its host array, lowest channel first.
    void copyBack (Sample* const* hostOutputs, int numOutputs, int start, int numSamples) const
    {
        if (hostOutputs == nullptr)
            return;

        numOutputs = std::clamp (numOutputs, 0, (int) outputs.size());

        for (int i = 0; i < numOutputs; ++i)
            if (scratchOutputs[(size_t) i] && hostOutputs[i] != nullptr)
                std::copy_n (outputs[(size_t) i], numSamples, hostOutputs[i] + start);
    }

private:
    Sample* scratch (size_t channel) { return storage.data() + channel * capacity; }

    std::vector<Sample*> inputs, outputs;
    std::vector<bool> scratchOutputs;
    std::vector<Sample> storage;
    size_t capacity = 0;
};
