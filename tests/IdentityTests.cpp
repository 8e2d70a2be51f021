// The plug-in's identity as a VST 2.4 host sees it in the built binary: the
// effect structure, the dispatcher's answers, capabilities, pins and speaker
// arrangements, and the entry point's ways of giving no plug-in.

#include "PluginFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Path of the built plug-in, used by the entry-point tests that load their own Library.
const char* const pluginPath = CORVALLANE_PLUGIN_PATH;

// The channel count the effect structure declares for inputs and outputs, and the largest count an
// arrangement may set.
constexpr int maxChannels = 6;
// Byte written over records and buffers before a call. Any byte that no longer equals it was
// written by the plug-in.
constexpr char untouched = 0x5a;   // fills records and buffers the plug-in must not write

// Only type and numChannels are set and the speaker entries stay zeroed. The input record goes
// through the value argument and the output record through ptr. The dispatcher answers 1 to accept
// and 0 to refuse.
VstIntPtr setArrangement (vsthost::Plugin& plugin, VstInt32 inputType, VstInt32 inputs, VstInt32 outputType, VstInt32 outputs)
{
    VstSpeakerArrangement in {}, out {};
    in.type = inputType;
    in.numChannels = inputs;
    out.type = outputType;
    out.numChannels = outputs;
    return plugin.dispatch (effSetSpeakerArrangement, 0, (VstIntPtr) &in, &out);
}

// A pin record with every byte set to the fill, so later checks can tell which bytes the plug-in
// wrote.
VstPinProperties untouchedPin()
{
    VstPinProperties pin;
    std::memset (&pin, untouched, sizeof (pin));
    return pin;
}

// A size of zero yields true, which the pin checks rely on when a text fills its whole field.
bool isUntouched (const char* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != untouched)
            return false;

    return true;
}

// Switches the plug-in on and runs one block over six input and six output
// channels; tells which output channels the plug-in wrote.
std::vector<bool> writtenOutputs (vsthost::Plugin& plugin)
{
    // One block of 64 samples, matching the block size passed to resume below.
    constexpr int numSamples = 64;
    // Output samples start at this value; a channel whose samples all still equal it counts as
    // unwritten.
    constexpr float sentinel = 1234.5f;

    std::vector<std::vector<float>> in (maxChannels, std::vector<float> (numSamples)),
                                    out (maxChannels, std::vector<float> (numSamples, sentinel));

    for (int ch = 0; ch < maxChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            in[(size_t) ch][(size_t) i] = 0.1f * (float) (ch + 1) * (float) ((i % 8) - 4) / 4.0f;

    plugin.resume (44100.0, numSamples);
    plugin.process (in, out);
    // Leaves the plug-in switched off, so an arrangement change that follows meets it off.
    plugin.suspend();

    std::vector<bool> written;

    for (auto& channel : out)
    {
        bool touched = false;

        for (float s : channel)
            touched = touched || s != sentinel;

        written.push_back (touched);
    }

    return written;
}

// Expected result of writtenOutputs when exactly the first n channels are processed. For example,
// 3 gives true, true, true, false, false, false. n must not exceed maxChannels.
std::vector<bool> firstChannels (int n)
{
    std::vector<bool> v (maxChannels, false);

    for (int i = 0; i < n; ++i)
        v[(size_t) i] = true;

    return v;
}

struct Identity : PluginFixture {};
} // namespace

//==============================================================================
TEST_F (Identity, EffectStructure)
{
    // The same checks run after open, after switching on and after an accepted arrangement, so
    // none of these may change the structure.
    auto check = [] (const AEffect& e)
    {
        EXPECT_EQ (e.magic, kEffectMagic);
        EXPECT_EQ (e.flags, 0x231);
        EXPECT_EQ (e.numInputs, 6);
        EXPECT_EQ (e.numOutputs, 6);
        // No programs at all.
        EXPECT_EQ (e.numPrograms, 0);
        EXPECT_EQ (e.numParams, 7);
        EXPECT_EQ (e.initialDelay, 0);
        EXPECT_EQ (e.uniqueID, 0x42524151);
        EXPECT_EQ (e.version, 0x10100);
        EXPECT_EQ (e.resvd1, 0);
        EXPECT_EQ (e.resvd2, 0);
        EXPECT_NE (e.processReplacing, nullptr);
    };

    auto& e = *plugin->getEffect();
    check (e);   // after effOpen

    plugin->resume (48000.0, 256);
    check (e);
    plugin->suspend();

    EXPECT_EQ (setArrangement (*plugin, kSpeakerArrStereo, 2, kSpeakerArrStereo, 2), 1);
    // Even with a stereo arrangement accepted, the structure still declares six inputs and six
    // outputs.
    check (e);
}

TEST_F (Identity, TextAnswersWriteTheTextAndOneZeroByte)
{
    const struct { VstInt32 opcode; const char* text; } cases[] = {
        { effGetEffectName,    "Corvallane" },
        { effGetVendorString,  "QYVaudio" },
        { effGetProductString, "Corvallane" },
    };

    for (auto c : cases)
    {
        std::array<char, 256> buffer;
        buffer.fill (untouched);

        // Each text query answers 1 and writes into the caller's 256-byte buffer.
        EXPECT_EQ (plugin->dispatch (c.opcode, 0, 0, buffer.data()), 1) << c.text;

        const auto length = std::strlen (c.text);
        EXPECT_EQ (std::string (buffer.data(), length), c.text);
        EXPECT_EQ (buffer[length], '\0') << c.text;
        // For a 10-character name, bytes 0 to 9 hold the text, byte 10 holds zero, and the
        // remaining 245 bytes must keep the fill.
        EXPECT_TRUE (isUntouched (buffer.data() + length + 1, buffer.size() - length - 1)) << c.text;
    }
}

TEST_F (Identity, NumericAnswers)
{
    // effSetBypass answers 0 whether bypass is asked on or off. Both process precisions also
    // answer 0.
    const struct { VstInt32 opcode; VstInt32 index; VstIntPtr value; float opt; VstIntPtr answer; const char* what; } cases[] = {
        { effGetVendorVersion,         0, 0,                      0.0f, 0x10100, "vendor version" },
        { effGetPlugCategory,          0, 0,                      0.0f, kPlugCategEffect, "category" },
        { effGetTailSize,              0, 0,                      0.0f, 0,       "tail" },
        { effGetVstVersion,            0, 0,                      0.0f, 2400,    "VST version" },
        { effGetNumMidiInputChannels,  0, 0,                      0.0f, 0,       "MIDI inputs" },
        { effGetNumMidiOutputChannels, 0, 0,                      0.0f, 0,       "MIDI outputs" },
        { effSetBypass,                0, 1,                      0.0f, 0,       "bypass on" },
        { effSetBypass,                0, 0,                      0.0f, 0,       "bypass off" },
        { effSetProcessPrecision,      0, kVstProcessPrecision32, 0.0f, 0,       "single precision" },
        { effSetProcessPrecision,      0, kVstProcessPrecision64, 0.0f, 0,       "double precision" },
        // content scale, which the framework would take
        { effVendorSpecific, 0x50726553 /* PreS */, 0x41654373 /* AeCs */, 2.0f, 0, "vendor: scale" },
        { effVendorSpecific,           0, 0,                      0.0f, 0,       "vendor: nothing" },
    };

    for (auto c : cases)
        EXPECT_EQ (plugin->dispatch (c.opcode, c.index, c.value, nullptr, c.opt), c.answer) << c.what;

    // The same while switched on.
    plugin->resume (44100.0, 512);
    // Switching on must not change these two answers.
    EXPECT_EQ (plugin->dispatch (effSetProcessPrecision, 0, kVstProcessPrecision32), 0);
    EXPECT_EQ (plugin->dispatch (effGetTailSize), 0);
    plugin->suspend();
}

TEST_F (Identity, CallsWithRecordsAnswerZeroAndLeaveThemAlone)
{
    std::array<char, 512> record;

    // The framework would fill in a parameter text here.
    record.fill (untouched);
    EXPECT_EQ (plugin->dispatch (effVendorSpecific, effGetParamDisplay, 0, record.data(), 0.5f), 0);
    // The whole 512-byte record must keep the fill, not only a leading text.
    EXPECT_TRUE (isUntouched (record.data(), record.size()));

    record.fill (untouched);
    EXPECT_EQ (plugin->dispatch (effGetParameterProperties, 0, 0, record.data()), 0);
    EXPECT_TRUE (isUntouched (record.data(), record.size()));

    VstEvents events {};
    // An empty event list is accepted with answer 0 and no error.
    EXPECT_EQ (plugin->dispatch (effProcessEvents, 0, 0, &events), 0);
}

TEST_F (Identity, EveryParameterIndexCanBeAutomated)
{
    // -1 and 7 lie outside the parameter indexes 0 to 6 yet still answer 1, so the answer does not
    // look at the index.
    for (int index = -1; index <= 7; ++index)
        EXPECT_EQ (plugin->dispatch (effCanBeAutomated, index), 1) << index;
}

TEST_F (Identity, SetBypassLeavesTheBypassParameterAlone)
{
    EXPECT_EQ (plugin->dispatch (effSetBypass, 0, 1), 0);
    // Index 6, the Bypass parameter, keeps its value of 0 and its "OFF" text after effSetBypass.
    EXPECT_EQ (plugin->getParameter (6), 0.0f);
    EXPECT_EQ (plugin->getParameterDisplay (6), "OFF");
}

//==============================================================================
TEST_F (Identity, CanDo)
{
    // Answers of 1 and -1 go to the listed texts only. The near misses show the comparison is
    // exact and case-sensitive, with no prefix match and no trimming.
    const struct { const char* text; VstIntPtr answer; } cases[] = {
        { "receiveVstEvents",       -1 },
        { "receiveVstMidiEvent",    -1 },
        { "receiveVstMidiEvents",   -1 },
        { "sendVstEvents",          -1 },
        { "sendVstMidiEvent",       -1 },
        { "sendVstMidiEvents",      -1 },
        { "receiveVstTimeInfo",      1 },
        { "conformsToWindowRules",   1 },
        { "openCloseAnyThread",     -1 },
        // near misses
        { "ReceiveVstTimeInfo",      0 },
        { "receivevsttimeinfo",      0 },
        { "receiveVstTimeInf",       0 },
        { "receiveVstTimeInfo ",     0 },
        { "conformsToWindowRule",    0 },
        { "sendVstMidiEvent\n",      0 },
        { "",                        0 },
        // what the framework would answer besides
        { "bypass",                  0 },
        { "supportsViewDpiScaling",  0 },
        { "hasCockosExtensions",     0 },
        { "hasCockosViewAsConfig",   0 },
        { "MPE",                     0 },
        // texts hosts ask that the plug-in doesn't list
        { "plugAsChannelInsert",     0 },
        { "plugAsSend",              0 },
        { "offline",                 0 },
        { "noRealTime",              0 },
        { "1in1out",                 0 },
        { "2in2out",                 0 },
        { "midiProgramNames",        0 },
        { "sendVstTimeInfo",         0 },
    };

    for (auto c : cases)
    {
        // Copied so that a writable, zero-terminated char* reaches the dispatcher.
        std::string text = c.text;
        EXPECT_EQ (plugin->dispatch (effCanDo, 0, 0, text.data()), c.answer) << '"' << c.text << '"';
    }

    // A null text pointer answers 0 rather than being read.
    EXPECT_EQ (plugin->dispatch (effCanDo, 0, 0, nullptr), 0);
}

//==============================================================================
TEST_F (Identity, PinsBeforeAnyArrangement)
{
    for (VstInt32 opcode : { effGetInputProperties, effGetOutputProperties })
    {
        // Negative indexes are pins like any other: named the index plus one.
        for (int index : { 0, 1, 2, 3, 4, 5, -1, -2, -10 })
        {
            auto pin = untouchedPin();
            ASSERT_EQ (plugin->dispatch (opcode, index, 0, &pin), 1) << opcode << " " << index;

            // Index -10 gives "-9" and index -1 gives "0".
            const auto name = std::to_string (index + 1);
            EXPECT_EQ (std::string (pin.label), name);
            EXPECT_EQ (std::string (pin.shortLabel), name);
            // With no arrangement set, each pin is reported active and stereo, with arrangement
            // type 0.
            EXPECT_EQ (pin.flags, kVstPinIsActive | kVstPinIsStereo);
            EXPECT_EQ (pin.arrangementType, 0);

            // Nothing past each text's zero byte, nor the reserved bytes.
            EXPECT_TRUE (isUntouched (pin.label + name.size() + 1, sizeof (pin.label) - name.size() - 1));
            // For the name "1", shortLabel bytes 2 to the end must keep the fill; the line above
            // checks label the same way.
            EXPECT_TRUE (isUntouched (pin.shortLabel + name.size() + 1, sizeof (pin.shortLabel) - name.size() - 1));
            EXPECT_TRUE (isUntouched (pin.future, sizeof (pin.future)));
        }
    }
}

TEST_F (Identity, PinsPastTheLastAreRefusedUntouched)
{
    for (VstInt32 opcode : { effGetInputProperties, effGetOutputProperties })
    {
        // Indexes from 6 up, including INT_MAX, are refused with 0 and not a single byte of the
        // record changes.
        for (int index : { 6, 7, 64, std::numeric_limits<int>::max() })
        {
            auto pin = untouchedPin();
            EXPECT_EQ (plugin->dispatch (opcode, index, 0, &pin), 0) << opcode << " " << index;
            EXPECT_TRUE (isUntouched (reinterpret_cast<const char*> (&pin), sizeof (pin))) << opcode << " " << index;
        }
    }
}

TEST_F (Identity, PinsAfterAnAcceptedArrangement)
{
    // Types are stored as given, even where they don't match the counts.
    ASSERT_EQ (setArrangement (*plugin, kSpeakerArrStereo, 2, kSpeakerArr51, 2), 1);

    // The input and output types were stored separately, and each direction reports its own.
    const struct { VstInt32 opcode; VstInt32 type; } directions[] = {
        { effGetInputProperties, kSpeakerArrStereo },
        { effGetOutputProperties, kSpeakerArr51 },
    };

    for (auto d : directions)
    {
        for (int index : { 0, 1, 2, 3, 4, 5, -1 })
        {
            auto pin = untouchedPin();
            ASSERT_EQ (plugin->dispatch (d.opcode, index, 0, &pin), 1) << d.opcode << " " << index;
            EXPECT_EQ (std::string (pin.label), std::to_string (index + 1));
            EXPECT_EQ (std::string (pin.shortLabel), std::to_string (index + 1));
            // Once an arrangement is stored, the stereo and active flags give way to
            // kVstPinUseSpeaker alone.
            EXPECT_EQ (pin.flags, kVstPinUseSpeaker);
            EXPECT_EQ (pin.arrangementType, d.type);
            EXPECT_TRUE (isUntouched (pin.future, sizeof (pin.future)));
        }

        // Indexes 2 to 5 were answered although the arrangement has two channels; the pin count
        // stays the fixed six, so index 6 is still the first one refused.
        auto pin = untouchedPin();
        EXPECT_EQ (plugin->dispatch (d.opcode, maxChannels, 0, &pin), 0);
        EXPECT_TRUE (isUntouched (reinterpret_cast<const char*> (&pin), sizeof (pin)));
    }

    // A refused arrangement keeps the stored types.
    ASSERT_EQ (setArrangement (*plugin, kSpeakerArr51, 8, kSpeakerArr51, 8), 0);
    auto pin = untouchedPin();
    ASSERT_EQ (plugin->dispatch (effGetInputProperties, 0, 0, &pin), 1);
    // After the 8-channel refusal, the input still reports the stereo type stored earlier.
    EXPECT_EQ (pin.arrangementType, kSpeakerArrStereo);

    // The empty type counts as no arrangement.
    ASSERT_EQ (setArrangement (*plugin, kSpeakerArrEmpty, 3, kSpeakerArrMono, 3), 1);
    pin = untouchedPin();
    ASSERT_EQ (plugin->dispatch (effGetInputProperties, 0, 0, &pin), 1);
    // The empty type is judged per direction: the input falls back to the default flags while the
    // mono output type is stored.
    EXPECT_EQ (pin.flags, kVstPinIsActive | kVstPinIsStereo);
    EXPECT_EQ (pin.arrangementType, 0);
    pin = untouchedPin();
    ASSERT_EQ (plugin->dispatch (effGetOutputProperties, 0, 0, &pin), 1);
    EXPECT_EQ (pin.flags, kVstPinUseSpeaker);
    EXPECT_EQ (pin.arrangementType, kSpeakerArrMono);
}

TEST_F (Identity, ArrangementStateBelongsToOneInstance)
{
    // A second instance from the fixture's own library, opened like the fixture's.
    vsthost::Plugin other (library);
    ASSERT_TRUE (other.isValid());
    other.open();

    ASSERT_EQ (setArrangement (*plugin, kSpeakerArrStereo, 2, kSpeakerArrStereo, 2), 1);

    auto pin = untouchedPin();
    ASSERT_EQ (other.dispatch (effGetInputProperties, 0, 0, &pin), 1);
    EXPECT_EQ (pin.flags, kVstPinIsActive | kVstPinIsStereo);
    EXPECT_EQ (pin.arrangementType, 0);

    // The other instance still processes all six channels, while the arranged one processes only
    // the first two.
    EXPECT_EQ (writtenOutputs (other), firstChannels (6));
    EXPECT_EQ (writtenOutputs (*plugin), firstChannels (2));
}

//==============================================================================
TEST_F (Identity, ArrangementsAcceptedByTheirChannelCountsAlone)
{
    // Accepted exactly when both counts are equal and between 1 and 6. Unequal counts, and counts
    // of 0, 7, 8 or -2, are refused.
    const struct { VstInt32 inType, inputs, outType, outputs; VstIntPtr answer; } cases[] = {
        { kSpeakerArrMono,     1, kSpeakerArrMono,     1, 1 },
        { kSpeakerArrStereo,   2, kSpeakerArrStereo,   2, 1 },
        { kSpeakerArr30Cine,   3, kSpeakerArr30Cine,   3, 1 },
        { kSpeakerArr40Cine,   4, kSpeakerArr40Cine,   4, 1 },
        { kSpeakerArr50,       5, kSpeakerArr50,       5, 1 },
        { kSpeakerArr51,       6, kSpeakerArr51,       6, 1 },
        // types that don't match the counts are not examined
        { kSpeakerArrMono,     2, kSpeakerArr51,       2, 1 },
        { kSpeakerArr51,       1, kSpeakerArrStereo,   1, 1 },
        { kSpeakerArrUserDefined, 4, kSpeakerArrEmpty, 4, 1 },
        { 12345,               5, -77,                 5, 1 },
        // counts that form no accepted pair
        { kSpeakerArrMono,     1, kSpeakerArrStereo,   2, 0 },
        { kSpeakerArrStereo,   2, kSpeakerArrMono,     1, 0 },
        { kSpeakerArrEmpty,    0, kSpeakerArrEmpty,    0, 0 },
        { kSpeakerArr71Cine,   8, kSpeakerArr71Cine,   8, 0 },
        { kSpeakerArr61Cine,   7, kSpeakerArr61Cine,   7, 0 },
        { kSpeakerArr51,       6, kSpeakerArr50,       5, 0 },
        { kSpeakerArrStereo,  -2, kSpeakerArrStereo,  -2, 0 },
    };

    for (auto c : cases)
        EXPECT_EQ (setArrangement (*plugin, c.inType, c.inputs, c.outType, c.outputs), c.answer)
            << c.inputs << "x" << c.outputs << " types " << c.inType << "/" << c.outType;

    VstSpeakerArrangement stereo {};
    stereo.type = kSpeakerArrStereo;
    stereo.numChannels = 2;
    // A null input record (value 0) or a null output record is refused with 0.
    EXPECT_EQ (plugin->dispatch (effSetSpeakerArrangement, 0, 0, &stereo), 0);
    EXPECT_EQ (plugin->dispatch (effSetSpeakerArrangement, 0, (VstIntPtr) &stereo, nullptr), 0);
}

TEST_F (Identity, ProcessorTakesTheAcceptedChannelCount)
{
    // Before any arrangement, all six outputs are written.
    EXPECT_EQ (writtenOutputs (*plugin), firstChannels (6));

    for (int n = 1; n <= maxChannels; ++n)
    {
        ASSERT_EQ (setArrangement (*plugin, kSpeakerArrStereo, n, kSpeakerArrStereo, n), 1);
        // Outputs past the accepted count keep the sentinel, so the processor neither touches them
        // nor fills them.
        EXPECT_EQ (writtenOutputs (*plugin), firstChannels (n)) << n;
    }

    ASSERT_EQ (setArrangement (*plugin, kSpeakerArrMono, 3, kSpeakerArr51, 3), 1);
    EXPECT_EQ (writtenOutputs (*plugin), firstChannels (3));

    // Refused arrangements change nothing.
    ASSERT_EQ (setArrangement (*plugin, kSpeakerArrMono, 1, kSpeakerArrStereo, 2), 0);
    ASSERT_EQ (setArrangement (*plugin, kSpeakerArrEmpty, 0, kSpeakerArrEmpty, 0), 0);
    ASSERT_EQ (setArrangement (*plugin, kSpeakerArr71Cine, 8, kSpeakerArr71Cine, 8), 0);
    // Three refusals in a row leave the three-channel arrangement in place.
    EXPECT_EQ (writtenOutputs (*plugin), firstChannels (3));

    // The host is not told of the change.
    for (auto& m : plugin->takeMessages())
        EXPECT_NE (m.opcode, audioMasterIOChanged);
}

TEST_F (Identity, RefusedArrangementOnANewInstanceKeepsSixChannels)
{
    ASSERT_EQ (setArrangement (*plugin, kSpeakerArr71Cine, 8, kSpeakerArr71Cine, 8), 0);
    // A refusal on a fresh instance leaves it at the default six channels.
    EXPECT_EQ (writtenOutputs (*plugin), firstChannels (6));
}

TEST_F (Identity, GetSpeakerArrangementGivesNone)
{
    // Both pointers start at this record, so a pointer the plug-in leaves alone can be told apart
    // from one it sets to null.
    VstSpeakerArrangement dummy {};

    for (int round = 0; round < 2; ++round)
    {
        VstSpeakerArrangement* in = &dummy;
        VstSpeakerArrangement* out = &dummy;
        EXPECT_EQ (plugin->dispatch (effGetSpeakerArrangement, 0, (VstIntPtr) &in, &out), 0);
        EXPECT_EQ (in, nullptr);
        EXPECT_EQ (out, nullptr);

        // The second round checks that an accepted arrangement still yields no arrangement through
        // this query.
        ASSERT_EQ (setArrangement (*plugin, kSpeakerArrStereo, 2, kSpeakerArrStereo, 2), 1);
    }
}

//==============================================================================
TEST (IdentityEntry, VersionQueryComesFirst)
{
    vsthost::Library library (pluginPath);
    ASSERT_TRUE (library.isLoaded()) << library.getError();

    vsthost::Plugin plugin (library);
    ASSERT_TRUE (plugin.isValid());
    // The version query is the first message, before anything else is asked of the host.
    const auto messages = plugin.takeMessages();
    ASSERT_FALSE (messages.empty());
    EXPECT_EQ (messages.front().opcode, audioMasterVersion);
}

TEST (IdentityEntry, HostAnsweringVersionZeroIsAskedNothingElse)
{
    vsthost::Library library (pluginPath);
    ASSERT_TRUE (library.isLoaded()) << library.getError();

    vsthost::HostOptions options;
    options.versionAnswer = 0;
    vsthost::Plugin refused (library, options);
    EXPECT_FALSE (refused.isValid());

    const auto messages = refused.takeMessages();
    // A zero version answer stops the entry point at once: exactly one message, and no other
    // question is asked.
    ASSERT_EQ (messages.size(), 1u);
    EXPECT_EQ (messages.front().opcode, audioMasterVersion);
}

TEST (IdentityEntry, FailingFactoryGivesNoPlugin)
{
    // Two alternative binaries, one whose factory gives nothing and one whose factory throws.
    for (const char* path : { CORVALLANE_NULL_FACTORY_PATH, CORVALLANE_THROWING_FACTORY_PATH })
    {
        vsthost::Library library (path);
        ASSERT_TRUE (library.isLoaded()) << library.getError();

        // Trying twice per binary shows that a failed attempt leaves the library able to fail the
        // same way again, still asking the version first.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            vsthost::Plugin plugin (library);
            EXPECT_FALSE (plugin.isValid()) << path;

            const auto messages = plugin.takeMessages();
            ASSERT_FALSE (messages.empty()) << path;
            EXPECT_EQ (messages.front().opcode, audioMasterVersion) << path;
        }
    }

    // The real plug-in still loads in the same process.
    vsthost::Library library (pluginPath);
    vsthost::Plugin plugin (library);
    // Neither failing binary disturbs loading the real plug-in afterwards in the same process.
    EXPECT_TRUE (plugin.isValid());
}

TEST (IdentityEntry, MainIsTheSamePluginOn32BitBuilds)
{
    if (sizeof (void*) != 4)
        GTEST_SKIP() << "`main` is exported by 32-bit builds only";

    vsthost::Library library (pluginPath);
    ASSERT_TRUE (library.isLoaded()) << library.getError();

    vsthost::HostOptions options;
    // Entering through `main` instead of VSTPluginMain must yield the same identity.
    options.entryPointName = "main";
    vsthost::Plugin plugin (library, options);
    ASSERT_TRUE (plugin.isValid());
    plugin.open();

    auto& e = *plugin.getEffect();
    EXPECT_EQ (e.uniqueID, 0x42524151);
    EXPECT_EQ (e.numPrograms, 0);
    EXPECT_EQ (e.flags, 0x231);
    EXPECT_EQ (plugin.dispatchString (effGetEffectName), "Corvallane");

    std::string text = "bypass";
    // Even through `main`, the "bypass" capability is answered 0.
    EXPECT_EQ (plugin.dispatch (effCanDo, 0, 0, text.data()), 0);
}
