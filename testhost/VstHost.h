#pragma once

// A minimal VST 2.4 host: loads a plug-in binary through its entry point and
// drives it only through the binary interface, recording everything the plug-in
// tells the host. Used by the command-line host and by the binary-level tests.

#include "pluginterfaces/vst2.x/aeffectx.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vsthost
{

// One call the plug-in made into the host.
struct HostMessage
{
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    float opt;
};

class Library
{
public:
    explicit Library (const std::string& path);
    ~Library();

    Library (const Library&) = delete;
    Library& operator= (const Library&) = delete;

    bool isLoaded() const { return handle != nullptr; }
    const std::string& getError() const { return error; }

    // Address of an exported symbol, or null.
    void* findSymbol (const char* name) const;

    using EntryPoint = AEffect* (VSTCALLBACK*) (audioMasterCallback);
    EntryPoint getEntryPoint (const char* name = "VSTPluginMain") const;

private:
    void* handle = nullptr;
    std::string error;
};

struct HostOptions
{
    VstIntPtr versionAnswer = 2400;     // answer to audioMasterVersion
    const char* entryPointName = "VSTPluginMain";
};

class Plugin
{
public:
    // Calls the entry point; isValid() tells whether an effect came back.
    Plugin (const Library& library, HostOptions options = {});
    ~Plugin();   // sends effClose when the effect is still open

    Plugin (const Plugin&) = delete;
    Plugin& operator= (const Plugin&) = delete;

    bool isValid() const { return effect != nullptr; }
    AEffect* getEffect() const { return effect; }

    VstIntPtr dispatch (VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);
    std::string dispatchString (VstInt32 opcode, VstInt32 index = 0, size_t bufferSize = 256);

    float getParameter (VstInt32 index);
    void setParameter (VstInt32 index, float value);
    std::string getParameterName (VstInt32 index);
    std::string getParameterDisplay (VstInt32 index);

    void open();                                        // effOpen
    void close();                                       // effClose; the effect is gone afterwards
    void resume (double sampleRate, VstInt32 blockSize);  // rate, block size, mains on
    void suspend();                                     // mains off

    // Runs processReplacing over separate input and output arrays.
    void process (const std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs);

    std::vector<char> getChunk (bool isPreset = false);
    VstIntPtr setChunk (const std::vector<char>& data, bool isPreset = false);

    // What the plug-in has told the host so far, in order.
    std::vector<HostMessage> takeMessages();
    void clearMessages();

    // Answers for audioMasterGetTime; null means "no time info".
    void setTimeInfo (const VstTimeInfo* info) { timeInfo = info; }

    // A lock of the host's own that it takes to answer audioMasterGetTime, as
    // hosts that guard their transport do; null for none. Set it before any
    // thread processes.
    void setTimeInfoLock (std::mutex* lock) { timeInfoLock = lock; }

    static VstIntPtr VSTCALLBACK hostCallback (AEffect* effect, VstInt32 opcode, VstInt32 index,
                                               VstIntPtr value, void* ptr, float opt);

private:
    VstIntPtr handleCallback (VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    AEffect* effect = nullptr;
    HostOptions options;
    const VstTimeInfo* timeInfo = nullptr;
    std::mutex* timeInfoLock = nullptr;
    std::mutex messageLock;
    std::vector<HostMessage> messages;
};

// Opcode text used in reports.
const char* opcodeName (VstInt32 audioMasterOpcode);

} // namespace vsthost
