// Pins the binary interface that hosts compiled against: structure sizes and
// field offsets on this build's ABI, and the numeric values the plug-in answers.

#include "pluginterfaces/vst2.x/aeffectx.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace
{
// True for 8-byte pointers. The expected values below assume either 4-byte or 8-byte pointers.
constexpr bool is64 = sizeof (void*) == 8;
// Pointer width in bytes; it sets the size of each leading function slot.
constexpr size_t ptr = sizeof (void*);
} // namespace

TEST (InterfaceLayout, EffectStructure)
{
    // VstIntPtr must be exactly pointer-wide for the fields and dispatcher arguments that use it.
    EXPECT_EQ (sizeof (VstIntPtr), ptr);
    EXPECT_EQ (sizeof (AEffect), is64 ? 192u : 144u);
    EXPECT_EQ (offsetof (AEffect, magic), 0u);
    // The dispatcher at offset ptr means magic takes a whole pointer-wide slot, which on 64-bit
    // builds is 4 bytes of int plus 4 of padding.
    EXPECT_EQ (offsetof (AEffect, dispatcher), ptr);
    EXPECT_EQ (offsetof (AEffect, process), 2 * ptr);
    EXPECT_EQ (offsetof (AEffect, setParameter), 3 * ptr);
    EXPECT_EQ (offsetof (AEffect, getParameter), 4 * ptr);
    EXPECT_EQ (offsetof (AEffect, numPrograms), 5 * ptr);
    // On 64-bit builds this places numPrograms at 40, numParams at 44, numInputs at 48, numOutputs
    // at 52 and flags at 56.
    EXPECT_EQ (offsetof (AEffect, numParams), 5 * ptr + 4);
    EXPECT_EQ (offsetof (AEffect, numInputs), 5 * ptr + 8);
    EXPECT_EQ (offsetof (AEffect, numOutputs), 5 * ptr + 12);
    EXPECT_EQ (offsetof (AEffect, flags), 5 * ptr + 16);
    // On 64-bit builds flags ends at 60 and resvd1 moves up to 64 to be pointer-aligned. On 32-bit
    // builds it follows flags directly at 40.
    EXPECT_EQ (offsetof (AEffect, resvd1), is64 ? 64u : 40u);
    EXPECT_EQ (offsetof (AEffect, resvd2), is64 ? 72u : 44u);
    EXPECT_EQ (offsetof (AEffect, initialDelay), is64 ? 80u : 48u);
    // ioRatio sits 12 bytes after initialDelay, leaving 8 bytes between them that this test does
    // not name.
    EXPECT_EQ (offsetof (AEffect, ioRatio), is64 ? 92u : 60u);
    EXPECT_EQ (offsetof (AEffect, object), is64 ? 96u : 64u);
    EXPECT_EQ (offsetof (AEffect, user), is64 ? 104u : 68u);
    EXPECT_EQ (offsetof (AEffect, uniqueID), is64 ? 112u : 72u);
    EXPECT_EQ (offsetof (AEffect, version), is64 ? 116u : 76u);
    EXPECT_EQ (offsetof (AEffect, processReplacing), is64 ? 120u : 80u);
    EXPECT_EQ (offsetof (AEffect, processDoubleReplacing), is64 ? 128u : 84u);
    EXPECT_EQ (offsetof (AEffect, future), is64 ? 136u : 88u);
    // Pinned as an int so a change to the constant's value fails here.
    EXPECT_EQ ((int) kEffectMagic, 0x56737450);
}

TEST (InterfaceLayout, PinsSpeakersRectTimeAndEvents)
{
    // A 64-byte label at offset 0, then flags, arrangementType and shortLabel, in a 128-byte
    // record.
    EXPECT_EQ (sizeof (VstPinProperties), 128u);
    EXPECT_EQ (offsetof (VstPinProperties, flags), 64u);
    EXPECT_EQ (offsetof (VstPinProperties, arrangementType), 68u);
    EXPECT_EQ (offsetof (VstPinProperties, shortLabel), 72u);

    EXPECT_EQ (sizeof (VstSpeakerProperties), 112u);
    EXPECT_EQ (offsetof (VstSpeakerProperties, name), 16u);
    EXPECT_EQ (offsetof (VstSpeakerProperties, type), 80u);
    // An 8-byte header followed by a fixed array of 8 speaker records, 904 bytes in all.
    EXPECT_EQ (sizeof (VstSpeakerArrangement), 8u + 8u * 112u);
    EXPECT_EQ (offsetof (VstSpeakerArrangement, numChannels), 4u);
    EXPECT_EQ (offsetof (VstSpeakerArrangement, speakers), 8u);

    // Four 2-byte fields in top, left, bottom, right order.
    EXPECT_EQ (sizeof (ERect), 8u);
    EXPECT_EQ (offsetof (ERect, top), 0u);
    EXPECT_EQ (offsetof (ERect, left), 2u);
    EXPECT_EQ (offsetof (ERect, bottom), 4u);
    EXPECT_EQ (offsetof (ERect, right), 6u);

    // Only these two time-info offsets are pinned.
    EXPECT_EQ (offsetof (VstTimeInfo, timeSigNumerator), 64u);
    EXPECT_EQ (offsetof (VstTimeInfo, flags), 84u);

    EXPECT_EQ (sizeof (VstEvent), 32u);
    EXPECT_EQ (sizeof (VstMidiEvent), 32u);
    // Both event records are 32 bytes, with the MIDI bytes starting at offset 24.
    EXPECT_EQ (offsetof (VstMidiEvent, midiData), 24u);
    // The events array follows numEvents and one pointer-wide field, so it lands at 16 on 64-bit
    // builds and at 8 on 32-bit builds.
    EXPECT_EQ (offsetof (VstEvents, events), is64 ? 16u : 8u);
    EXPECT_EQ (offsetof (VstMidiSysexEvent, sysexDump), is64 ? 32u : 24u);
}

TEST (InterfaceLayout, OpcodeValues)
{
    // Each pair compares an enum with its literal value, so a renumbered dispatcher opcode (eff…)
    // or host callback opcode (audioMaster…) fails here.
    const struct { int actual, expected; } cases[] = {
        { effOpen, 0 }, { effClose, 1 }, { effSetProgram, 2 }, { effGetProgram, 3 }, { effGetParamLabel, 6 },
        { effGetParamDisplay, 7 }, { effGetParamName, 8 }, { effSetSampleRate, 10 }, { effSetBlockSize, 11 },
        { effMainsChanged, 12 }, { effEditGetRect, 13 }, { effEditOpen, 14 }, { effEditClose, 15 },
        { effEditIdle, 19 }, { effIdentify, 22 }, { effGetChunk, 23 }, { effSetChunk, 24 },
        { effProcessEvents, 25 }, { effCanBeAutomated, 26 }, { effString2Parameter, 27 },
        { effGetProgramNameIndexed, 29 }, { effGetInputProperties, 33 }, { effGetOutputProperties, 34 },
        { effGetPlugCategory, 35 }, { effSetSpeakerArrangement, 42 }, { effSetBypass, 44 },
        { effGetEffectName, 45 }, { effGetVendorString, 47 }, { effGetProductString, 48 },
        { effGetVendorVersion, 49 }, { effVendorSpecific, 50 }, { effCanDo, 51 }, { effGetTailSize, 52 },
        { effGetParameterProperties, 56 }, { effKeysRequired, 57 }, { effGetVstVersion, 58 },
        { effGetCurrentMidiProgram, 63 }, { effGetSpeakerArrangement, 69 }, { effSetTotalSampleToProcess, 73 },
        { effSetProcessPrecision, 77 }, { effGetNumMidiInputChannels, 78 }, { effGetNumMidiOutputChannels, 79 },
        { audioMasterAutomate, 0 }, { audioMasterVersion, 1 }, { audioMasterIdle, 3 }, { audioMasterWantMidi, 6 },
        { audioMasterGetTime, 7 }, { audioMasterProcessEvents, 8 }, { audioMasterIOChanged, 13 },
        { audioMasterSizeWindow, 15 }, { audioMasterGetCurrentProcessLevel, 23 }, { audioMasterVendorSpecific, 35 },
        { audioMasterCanDo, 37 }, { audioMasterUpdateDisplay, 42 }, { audioMasterBeginEdit, 43 },
        { audioMasterEndEdit, 44 }, { kVstVersion, 2400 },
    };

    for (auto c : cases)
        EXPECT_EQ (c.actual, c.expected);
}

TEST (InterfaceLayout, FlagAndConstantValues)
{
    // The two negative values, kSpeakerArrUserDefined and kSpeakerArrEmpty, are the types that
    // setArrangement in the identity tests passes next to ordinary ones.
    const struct { int actual, expected; } cases[] = {
        { effFlagsHasEditor, 0x1 }, { effFlagsCanReplacing, 0x10 }, { effFlagsProgramChunks, 0x20 },
        { effFlagsIsSynth, 0x100 }, { effFlagsNoSoundInStop, 0x200 }, { effFlagsCanDoubleReplacing, 0x1000 },
        { kVstPinIsActive, 1 }, { kVstPinIsStereo, 2 }, { kVstPinUseSpeaker, 4 },
        { kSpeakerArrUserDefined, -2 }, { kSpeakerArrEmpty, -1 }, { kSpeakerArrMono, 0 }, { kSpeakerArrStereo, 1 },
        { kSpeakerArr50, 14 }, { kSpeakerArr51, 15 }, { kSpeakerArr71Music, 23 }, { kSpeakerArr102, 28 },
        { kSpeakerL, 1 }, { kSpeakerR, 2 }, { kSpeakerLfe2, 19 },
        { kPlugCategEffect, 1 }, { kPlugCategSynth, 2 }, { kVstMaxLabelLen, 64 }, { kVstMaxShortLabelLen, 8 },
        { kVstMaxEffectNameLen, 32 }, { kVstMidiType, 1 }, { kVstSysExType, 6 }, { kVstProcessPrecision64, 1 },
        { kVstTransportPlaying, 2 }, { kVstPpqPosValid, 1 << 9 }, { kVstTempoValid, 1 << 10 },
        { kVstTimeSigValid, 1 << 13 }, { kVstProcessLevelRealtime, 2 }, { kVstProcessLevelOffline, 4 },
    };

    // Compared as int, so the enum and flag types all meet the same check.
    for (auto c : cases)
        EXPECT_EQ (c.actual, c.expected);
}
