// What a VST 2.4 host sees of the plug-in: the exported entry point and the
// effect dispatcher.
//
// The framework's VST 2.4 client does nearly all of it, and is compiled here
// rather than on its own, so that this file can stand between it and the host.
// The entry point is the framework's, except that a factory giving no processor
// gives the host no plug-in; it builds the framework's wrapper as a subclass that
// keeps this instance's arrangement state, and sets the program count and the
// dispatcher. The dispatcher answers the calls below itself and passes every
// other call to the framework untouched:
// - capabilities: only the plug-in's own, not the extras the framework claims;
// - pins: named after the processor's channels, flagged by the arrangement;
// - speaker arrangements: any matching pair of 1 to 6 channels, whatever the
//   arrangement types; the getter is the interface's default (none);
// - bypass, process precision and vendor-specific calls: not taken;
// - parameter names, texts and labels for indexes the framework skips: the
//   processor's own answers, so the host never reads a stale buffer.
// The audio callbacks come here first too: the framework trusts the host there
// (see processHostBlock below).

#include <juce_core/system/juce_CompilerWarnings.h>

#include "HostChannels.h"

#include <atomic>

namespace Vst2 { struct AEffect; }

// Defined below, once the framework's wrapper class is known.
template <typename HostCallback>
static Vst2::AEffect* corvallaneEntryPoint (HostCallback audioMaster);

// The framework's exported functions (VSTPluginMain, and `main` where it exports
// one) each call `pluginEntryPoint (audioMaster)`, and its own definition reads
// `pluginEntryPoint (Vst2::audioMasterCallback audioMaster)`. The first token of
// the argument tells the two apart: the calls come to corvallaneEntryPoint, and
// the framework's definition stays, unused, under another name. The exports
// themselves are left exactly as the framework makes them.
#define pluginEntryPoint(argument) corvallaneEntryRoute_##argument)
#define corvallaneEntryRoute_audioMaster corvallaneEntryPoint (audioMaster
#define corvallaneEntryRoute_Vst2 frameworkEntryPoint (Vst2

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wunused-function")
#include <juce_audio_plugin_client/juce_audio_plugin_client_VST2.cpp>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#undef pluginEntryPoint
#undef corvallaneEntryRoute_audioMaster
#undef corvallaneEntryRoute_Vst2

// The processor is built on the index-based channel and parameter API.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{

class CorvallaneVSTWrapper final : public JuceVSTWrapper
{
public:
    CorvallaneVSTWrapper (Vst2::audioMasterCallback host, std::unique_ptr<AudioProcessor> owned, AudioProcessor& p)
        : JuceVSTWrapper (host, std::move (owned)), audioProcessor (p)
    {
        auto& effect = *getAEffect();
        effect.numPrograms = audioProcessor.getNumPrograms();
        effect.dispatcher = dispatch;
        effect.processReplacing = processHostBlock<float, processReplacingCB, &CorvallaneVSTWrapper::floatChannels>;
        effect.processDoubleReplacing = processHostBlock<double, processDoubleReplacingCB, &CorvallaneVSTWrapper::doubleChannels>;
    }

private:
    static CorvallaneVSTWrapper& wrapperOf (Vst2::AEffect* effect)
    {
        return *static_cast<CorvallaneVSTWrapper*> (static_cast<JuceVSTWrapper*> (effect->object));
    }

    static Vst2::VstIntPtr VSTCALLBACK dispatch (Vst2::AEffect* effect, Vst2::VstInt32 opcode, Vst2::VstInt32 index,
                                                 Vst2::VstIntPtr value, void* ptr, float opt)
    {
        auto& self = wrapperOf (effect);

        switch (opcode)
        {
            case Vst2::effMainsChanged:          return self.switchOnOrOff (effect, index, value, ptr, opt);
            case Vst2::effSetBlockSize:          return self.setBlockSize (value);
            case Vst2::effGetParamName:
            case Vst2::effGetParamDisplay:
            case Vst2::effGetParamLabel:         return self.getParameterString (effect, opcode, index, value, static_cast<char*> (ptr), opt);
            case Vst2::effCanDo:                 return canDo (static_cast<const char*> (ptr));
            case Vst2::effGetInputProperties:    return self.getPin (true,  index, static_cast<Vst2::VstPinProperties*> (ptr));
            case Vst2::effGetOutputProperties:   return self.getPin (false, index, static_cast<Vst2::VstPinProperties*> (ptr));
            case Vst2::effSetSpeakerArrangement: return self.setArrangement (reinterpret_cast<const Vst2::VstSpeakerArrangement*> (value),
                                                                             static_cast<const Vst2::VstSpeakerArrangement*> (ptr));
            case Vst2::effGetSpeakerArrangement: return clearArrangements (reinterpret_cast<Vst2::VstSpeakerArrangement**> (value),
                                                                           static_cast<Vst2::VstSpeakerArrangement**> (ptr));
            case Vst2::effSetSampleRate:         return dispatcherCB (effect, opcode, index, value, ptr, usableRate (opt));
            case Vst2::effCanBeAutomated:        return self.audioProcessor.isParameterAutomatable (index) ? 1 : 0;
            case Vst2::effSetBypass:
            case Vst2::effSetProcessPrecision:
            case Vst2::effVendorSpecific:        return 0;
            default:                             return dispatcherCB (effect, opcode, index, value, ptr, opt);
        }
    }

    // Hosts call the audio callbacks in any state and with any arrays. A block
    // while switched off (never switched on, or after a switch-off, which frees
    // the wrapper's channel list) first switches the plug-in on, as the wrapper
    // itself does before a first block. Null and shared arrays go through our own
    // scratch channels (HostChannels.h), in parts for a block longer than those
    // hold, and a negative length is no samples.
    template <typename Sample, void (*frameworkProcess) (Vst2::AEffect*, Sample**, Sample**, Vst2::VstInt32),
              HostChannels<Sample> CorvallaneVSTWrapper::* channelsOf>
    static void VSTCALLBACK processHostBlock (Vst2::AEffect* effect, Sample** inputs, Sample** outputs, Vst2::VstInt32 numSamples)
    {
        auto& self = wrapperOf (effect);

        // Recursive, and taken again inside: keeps a switch on or off, the channel
        // counts and our scratch channels still for the whole block.
        const ScopedLock sl (self.audioProcessor.getCallbackLock());

        if (! self.switchedOn)
            self.switchOnOrOff (effect, 0, 1, nullptr, 0.0f);

        numSamples = jmax (numSamples, 0);
        const int numIns = self.audioProcessor.getTotalNumInputChannels();
        const int numOuts = self.audioProcessor.getTotalNumOutputChannels();

        if (HostChannels<Sample>::areSafe (inputs, outputs, numIns, numOuts))
            return frameworkProcess (effect, inputs, outputs, numSamples);

        auto& channels = self.*channelsOf;
        const int longestPart = HostChannels<Sample>::longestPart (self.announcedBlockSize.load (std::memory_order_relaxed));
        int start = 0;

        do
        {
            const int part = jmin (numSamples - start, longestPart);
            channels.substitute (inputs, outputs, numIns, numOuts, start, part);
            frameworkProcess (effect, channels.getInputs(), channels.getOutputs(), part);
            channels.copyBack (outputs, numOuts, start, part);
            start += part;
        }
        while (start < numSamples);
    }

    Vst2::VstIntPtr switchOnOrOff (Vst2::AEffect* effect, Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr, float opt)
    {
        // The framework frees its channel list after the processor's release, outside
        // the callback lock; holding it throughout keeps a block from falling between.
        const ScopedLock sl (audioProcessor.getCallbackLock());

        // The framework reads the block size only when it switches on, so it gets
        // the announced one here rather than from another thread meanwhile.
        if (value != 0)
            dispatcherCB (effect, Vst2::effSetBlockSize, 0, announcedBlockSize.load (std::memory_order_relaxed), nullptr, 0.0f);

        const auto result = dispatcherCB (effect, Vst2::effMainsChanged, index, value, ptr, opt);
        switchedOn = value != 0;
        reserveScratch();
        return result;
    }

    // No lock here: a block holds the callback lock while it asks the host for
    // time information, and a host may hold its own lock for that around this
    // call. The size takes effect at the next switch-on, as it does in the
    // framework; until then a longer block with null or shared arrays grows the
    // scratch channels once.
    Vst2::VstIntPtr setBlockSize (Vst2::VstIntPtr value)
    {
        announcedBlockSize.store (value, std::memory_order_relaxed);
        return 0;   // the framework's answer
    }

    // Hosts that pass null arrays for channels they don't use do so on every
    // block: room for the announced size keeps those blocks from allocating.
    void reserveScratch()
    {
        if (switchedOn)
            floatChannels.reserve ((int) jlimit<Vst2::VstIntPtr> (0, largestAnnouncedBlockSize, announcedBlockSize.load (std::memory_order_relaxed)));
    }

    // Out-of-range indexes are answered by the processor too (an empty name, its
    // text for that index, no unit), where the framework would leave the buffer.
    Vst2::VstIntPtr getParameterString (Vst2::AEffect* effect, Vst2::VstInt32 opcode, Vst2::VstInt32 index,
                                        Vst2::VstIntPtr value, char* text, float opt)
    {
        if (isPositiveAndBelow (index, audioProcessor.getNumParameters()))
            return dispatcherCB (effect, opcode, index, value, text, opt);

        if (text == nullptr)
            return 0;

        // Sizes include the terminator.
        if (opcode == Vst2::effGetParamName)
            audioProcessor.getParameterName (index).copyToUTF8 (text, 16);
        else if (opcode == Vst2::effGetParamDisplay)
            audioProcessor.getParameterText (index).copyToUTF8 (text, 24);
        else
            audioProcessor.getParameterLabel (index).copyToUTF8 (text, 25);

        return 0;
    }

    // A host that reports no usable rate gets the processor prepared for 44100 Hz
    // (NaN fails the comparison too), never a filter designed for 0 Hz.
    static float usableRate (float hostRate) { return hostRate > 0.0f ? hostRate : 44100.0f; }

    static Vst2::VstIntPtr canDo (const char* text)
    {
        static constexpr struct { const char* text; int answer; } answers[] =
        {
            { "receiveVstEvents",      -1 },
            { "receiveVstMidiEvent",   -1 },
            { "receiveVstMidiEvents",  -1 },
            { "sendVstEvents",         -1 },
            { "sendVstMidiEvent",      -1 },
            { "sendVstMidiEvents",     -1 },
            { "receiveVstTimeInfo",     1 },
            { "conformsToWindowRules",  1 },
            { "openCloseAnyThread",    -1 },
        };

        if (text != nullptr)
            for (auto& a : answers)
                if (std::strcmp (text, a.text) == 0)
                    return a.answer;

        return 0;
    }

    Vst2::VstIntPtr getPin (bool isInput, int index, Vst2::VstPinProperties* pin)
    {
        const auto numPins = isInput ? getAEffect()->numInputs : getAEffect()->numOutputs;

        // Negative indexes are named like any other (index plus one).
        if (pin == nullptr || index >= numPins)
            return 0;

        const auto name = isInput ? audioProcessor.getInputChannelName (index)
                                  : audioProcessor.getOutputChannelName (index);
        const auto isStereo = isInput ? audioProcessor.isInputChannelStereoPair (index)
                                      : audioProcessor.isOutputChannelStereoPair (index);

        // Sizes include the terminator; only whole characters are written.
        name.copyToUTF8 (pin->label, Vst2::kVstMaxLabelLen - 1);
        name.copyToUTF8 (pin->shortLabel, Vst2::kVstMaxShortLabelLen - 1);

        const auto type = isInput ? inputArrangement : outputArrangement;

        if (type == Vst2::kSpeakerArrEmpty)
        {
            pin->flags = Vst2::kVstPinIsActive | (isStereo ? Vst2::kVstPinIsStereo : 0);
            pin->arrangementType = 0;
        }
        else
        {
            pin->flags = Vst2::kVstPinUseSpeaker;
            pin->arrangementType = type;
        }

        return 1;
    }

    // Only the channel counts decide; the processor takes them at once, without
    // a prepareToPlay, and the effect's pin counts stay the maximum.
    Vst2::VstIntPtr setArrangement (const Vst2::VstSpeakerArrangement* in, const Vst2::VstSpeakerArrangement* out)
    {
        if (in == nullptr || out == nullptr)
            return 0;

        const short configurations[][2] = { JucePlugin_PreferredChannelConfigurations };

        for (auto& c : configurations)
        {
            if (c[0] == in->numChannels && c[1] == out->numChannels)
            {
                // Never between the counts a block reads and the ones it processes.
                const ScopedLock sl (audioProcessor.getCallbackLock());
                inputArrangement = in->type;
                outputArrangement = out->type;
                audioProcessor.setPlayConfigDetails (in->numChannels, out->numChannels,
                                                     audioProcessor.getSampleRate(), audioProcessor.getBlockSize());
                return 1;
            }
        }

        return 0;
    }

    static Vst2::VstIntPtr clearArrangements (Vst2::VstSpeakerArrangement** in, Vst2::VstSpeakerArrangement** out)
    {
        if (in != nullptr)  *in = nullptr;
        if (out != nullptr) *out = nullptr;
        return 0;
    }

    AudioProcessor& audioProcessor;   // owned by the framework's wrapper
    std::atomic<Vst2::VstIntPtr> announcedBlockSize { 1024 };   // the framework's own until the host sets one
    // Read and written only under the processor's callback lock.
    bool switchedOn = false;
    HostChannels<float> floatChannels { getAEffect()->numInputs, getAEffect()->numOutputs };
    HostChannels<double> doubleChannels { getAEffect()->numInputs, getAEffect()->numOutputs };
    Vst2::VstInt32 inputArrangement = Vst2::kSpeakerArrEmpty, outputArrangement = Vst2::kSpeakerArrEmpty;
};

} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

template <typename HostCallback>
static Vst2::AEffect* corvallaneEntryPoint (HostCallback audioMaster)
{
    JUCE_AUTORELEASEPOOL
    {
        ScopedJuceInitialiser_GUI libraryInitialiser;

       #if JUCE_LINUX || JUCE_BSD
        SharedResourcePointer<HostDrivenEventLoop> hostDrivenEventLoop;
       #endif

        try
        {
            if (audioMaster (nullptr, Vst2::audioMasterVersion, 0, 0, nullptr, 0) == 0)
                return nullptr;

            auto processor = createPluginFilterOfType (AudioProcessor::wrapperType_VST);

            if (processor == nullptr)
                return nullptr;

            auto& p = *processor;
            return (new CorvallaneVSTWrapper (audioMaster, std::move (processor), p))->getAEffect();
        }
        catch (...)
        {}
    }

    return nullptr;
}

// 32-bit hosts may look for `main`. The framework exports it on Linux (where the
// version script hides it from 64-bit builds) and for one Windows compiler; with
// MinGW it is VSTPluginMain itself, exported a second time under that name.
#if JUCE_MINGW && ! JUCE_64BIT
 [[gnu::section (".drectve"), gnu::used]] static const char exportMainToo[] = " -export:main=VSTPluginMain ";
#endif
