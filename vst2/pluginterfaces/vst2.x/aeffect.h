// The plug-in side of the VST 2.4 binary interface: the effect structure, its
// callbacks and the core opcodes. Written from the interface's published values;
// every number and layout here is fixed by what hosts already ship with.
//
// No includes: the framework includes this file inside a namespace.
#ifndef CORVALLANE_VST2_AEFFECT_H
#define CORVALLANE_VST2_AEFFECT_H

#if defined(_WIN32) || defined(__CYGWIN__)
 // Pins every callback to cdecl on Windows, so plug-in and host agree whatever the compiler's
 // default convention.
 #define VSTCALLBACK __cdecl
#else
 #define VSTCALLBACK
#endif

#define kVstVersion 2400

typedef int VstInt32;
typedef short VstInt16;
// Pointer-sized signed integer: 32 bits on x86, 64 on x86-64 (also on Win64).
typedef decltype ((char*) 0 - (char*) 0) VstIntPtr;

struct AEffect;

// The host's entry point, called by the plug-in with AudioMasterOpcodes. It has the same shape as
// the dispatcher.
typedef VstIntPtr (VSTCALLBACK* audioMasterCallback) (AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                      VstIntPtr value, void* ptr, float opt);
// Takes AEffectOpcodes. What index, value, ptr and opt mean, and what the return value means,
// depends on the opcode.
typedef VstIntPtr (VSTCALLBACK* AEffectDispatcherProc) (AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                        VstIntPtr value, void* ptr, float opt);
typedef void (VSTCALLBACK* AEffectProcessProc) (AEffect* effect, float** inputs, float** outputs,
                                                VstInt32 sampleFrames);
typedef void (VSTCALLBACK* AEffectProcessDoubleProc) (AEffect* effect, double** inputs, double** outputs,
                                                      VstInt32 sampleFrames);
typedef void (VSTCALLBACK* AEffectSetParameterProc) (AEffect* effect, VstInt32 index, float parameter);
typedef float (VSTCALLBACK* AEffectGetParameterProc) (AEffect* effect, VstInt32 index);

enum { kEffectMagic = 0x56737450 }; // 'VstP'

// Hosts read this struct by offset, so field order, types and sizes must stay exactly as they are.
// The VstIntPtr and pointer fields change the offsets between 32-bit and 64-bit builds.
struct AEffect
{
    VstInt32 magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process;                 // accumulating; unused since 2.4
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    // A bitwise OR of VstAEffectFlags values.
    VstInt32 flags;
    VstIntPtr resvd1;
    VstIntPtr resvd2;
    VstInt32 initialDelay;
    VstInt32 realQualities;
    VstInt32 offQualities;
    float ioRatio;
    void* object;
    void* user;
    VstInt32 uniqueID;
    VstInt32 version;
    AEffectProcessProc processReplacing;
    AEffectProcessDoubleProc processDoubleReplacing;
    // Reserved padding that completes the fixed size of the struct.
    char future[56];
};

enum VstAEffectFlags
{
    // Single bits, combined with | into AEffect::flags. Bits 6 and 7 are left unassigned here.
    effFlagsHasEditor          = 1 << 0,
    effFlagsHasClip            = 1 << 1,
    effFlagsHasVu              = 1 << 2,
    effFlagsCanMono            = 1 << 3,
    effFlagsCanReplacing       = 1 << 4,
    effFlagsProgramChunks      = 1 << 5,
    effFlagsIsSynth            = 1 << 8,
    effFlagsNoSoundInStop      = 1 << 9,
    effFlagsExtIsAsync         = 1 << 10,
    effFlagsExtHasBuffer       = 1 << 11,
    effFlagsCanDoubleReplacing = 1 << 12
};

// Only the first five host opcodes are declared. Other host requests would need their values added
// here.
enum AudioMasterOpcodes
{
    audioMasterAutomate     = 0,
    audioMasterVersion      = 1,
    audioMasterCurrentId    = 2,
    audioMasterIdle         = 3,
    audioMasterPinConnected = 4
};

enum AEffectOpcodes
{
    effOpen           = 0,
    effClose          = 1,
    effSetProgram     = 2,
    effGetProgram     = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,
    effGetParamLabel  = 6,
    effGetParamDisplay = 7,
    effGetParamName   = 8,
    effGetVu          = 9,
    effSetSampleRate  = 10,
    effSetBlockSize   = 11,
    effMainsChanged   = 12,
    effEditGetRect    = 13,
    effEditOpen       = 14,
    effEditClose      = 15,
    effEditDraw       = 16,
    effEditMouse      = 17,
    effEditKey        = 18,
    effEditIdle       = 19,
    effEditTop        = 20,
    effEditSleep      = 21,
    effIdentify       = 22,
    effGetChunk       = 23,
    effSetChunk       = 24,
    // The count of opcodes declared above, one past effSetChunk.
    effNumOpcodes     = 25
};

// Buffer sizes for names and labels exchanged through the dispatcher. A parameter label, for
// instance, gets only 8.
enum VstStringConstants
{
    kVstMaxProgNameLen   = 24,
    kVstMaxParamStrLen   = 8,
    kVstMaxVendorStrLen  = 64,
    kVstMaxProductStrLen = 64,
    kVstMaxEffectNameLen = 32
};

// Edges are given as 16-bit top, left, bottom and right, not as a position plus width and height.
struct ERect
{
    VstInt16 top;
    VstInt16 left;
    VstInt16 bottom;
    VstInt16 right;
};

#endif
