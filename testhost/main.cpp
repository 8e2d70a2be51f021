// Command-line host: loads a plug-in binary, prints what a host learns about it,
// then runs a test signal through it and reports the levels in and out.

#include "VstHost.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Holds linear amplitudes, not decibels; toDb converts them for printing.
struct Levels
{
    double rms = 0.0, peak = 0.0;
};

// Squares are summed in double, so long signals lose no precision in the float samples. A constant
// 0.5 signal gives rms 0.5 and peak 0.5.
Levels measure (const std::vector<float>& signal)
{
    Levels l;
    double sum = 0.0;

    for (float s : signal)
    {
        sum += (double) s * s;
        l.peak = std::fmax (l.peak, std::fabs ((double) s));
    }

    // An empty signal gives rms 0 rather than dividing by zero, and its peak stays 0.
    l.rms = signal.empty() ? 0.0 : std::sqrt (sum / (double) signal.size());
    return l;
}

// 0.5 gives 20 * log10(0.5), about -6.02 dBFS. Silence gives -INFINITY, which printf shows as
// -inf.
double toDb (double v) { return v > 0.0 ? 20.0 * std::log10 (v) : -INFINITY; }

// Most significant byte first, so 0x41424344 reads "ABCD".
std::string fourCC (VstInt32 v)
{
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8)
        s += (char) ((v >> shift) & 0xff);
    return s;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <plugin binary> [sample rate] [seconds]\n", argv[0]);
        return 2;
    }

    // std::atof yields 0 for unparseable text, which leaves zero samples to process.
    const double sampleRate = argc > 2 ? std::atof (argv[2]) : 48000.0;
    const double seconds = argc > 3 ? std::atof (argv[3]) : 1.0;
    // Used for resume and for slicing the signal, so no block handed to process is longer than
    // this.
    const int blockSize = 512;

    vsthost::Library library (argv[1]);

    if (! library.isLoaded())
    {
        std::fprintf (stderr, "cannot load %s: %s\n", argv[1], library.getError().c_str());
        return 1;
    }

    vsthost::Plugin plugin (library);

    if (! plugin.isValid())
    {
        std::fprintf (stderr, "the entry point returned no plug-in\n");
        return 1;
    }

    // effOpen goes first, before any query or setup call reaches the effect.
    plugin.open();
    auto* e = plugin.getEffect();

    std::printf ("effect name     %s\n", plugin.dispatchString (effGetEffectName).c_str());
    std::printf ("product         %s\n", plugin.dispatchString (effGetProductString).c_str());
    std::printf ("vendor          %s\n", plugin.dispatchString (effGetVendorString).c_str());
    std::printf ("vendor version  0x%lx\n", (long) plugin.dispatch (effGetVendorVersion));
    std::printf ("unique id       %s (0x%08x)\n", fourCC (e->uniqueID).c_str(), (unsigned) e->uniqueID);
    std::printf ("inputs/outputs  %d/%d\n", e->numInputs, e->numOutputs);
    std::printf ("flags           0x%x\n", (unsigned) e->flags);
    std::printf ("programs        %d\n", e->numPrograms);
    std::printf ("parameters      %d\n", e->numParams);

    for (int i = 0; i < e->numParams; ++i)
        std::printf ("  %d %-8s %-14s %g\n", i, plugin.getParameterName (i).c_str(),
                     plugin.getParameterDisplay (i).c_str(), (double) plugin.getParameter (i));

    // A stereo 1 kHz sine at -6 dBFS.
    const int numSamples = (int) (sampleRate * seconds);
    std::vector<std::vector<float>> in (2, std::vector<float> ((size_t) numSamples));

    for (int i = 0; i < numSamples; ++i)
        in[0][(size_t) i] = in[1][(size_t) i] = (float) (0.5 * std::sin (2.0 * M_PI * 1000.0 * i / sampleRate));


    {
        VstSpeakerArrangement stereo {};
        stereo.type = kSpeakerArrStereo;
        stereo.numChannels = 2;
        // The stereo arrangement goes in both the value slot and the pointer slot. The host sets
        // it before resume switches the mains on.
        plugin.dispatch (effSetSpeakerArrangement, 0, (VstIntPtr) &stereo, &stereo);
    }

    // Sets rate and block size, then mains on; processing is only valid after this.
    plugin.resume (sampleRate, blockSize);

    std::vector<std::vector<float>> out (2, std::vector<float> ((size_t) numSamples));

    // At 48000 samples this runs 93 full blocks of 512, then one of 384.
    for (int start = 0; start < numSamples; start += blockSize)
    {
        const int n = std::min (blockSize, numSamples - start);
        // Each block gets fresh vectors. The copy below takes as many samples as process leaves in
        // each output channel.
        std::vector<std::vector<float>> blockIn (2), blockOut (2);

        for (int ch = 0; ch < 2; ++ch)
            blockIn[(size_t) ch].assign (in[(size_t) ch].begin() + start, in[(size_t) ch].begin() + start + n);

        plugin.process (blockIn, blockOut);

        for (int ch = 0; ch < 2; ++ch)
            std::copy (blockOut[(size_t) ch].begin(), blockOut[(size_t) ch].end(), out[(size_t) ch].begin() + start);
    }

    // Mains off before the levels are measured and the effect is closed.
    plugin.suspend();

    std::printf ("test signal     1000 Hz sine, %.0f Hz, %d samples, blocks of %d\n", sampleRate, numSamples, blockSize);

    for (int ch = 0; ch < 2; ++ch)
    {
        // Comparing input and output per channel shows the plug-in's gain at 1 kHz.
        const auto li = measure (in[(size_t) ch]), lo = measure (out[(size_t) ch]);
        std::printf ("  channel %d  in rms %7.2f dBFS peak %7.2f dBFS   out rms %7.2f dBFS peak %7.2f dBFS\n", ch + 1,
                     toDb (li.rms), toDb (li.peak), toDb (lo.rms), toDb (lo.peak));
    }

    // Closed explicitly; the destructor would send effClose only if the effect were still open.
    plugin.close();
    return 0;
}
