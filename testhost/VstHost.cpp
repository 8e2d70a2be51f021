/*
 * Loads a plug-in's shared library and drives one VST2 effect through its entry point, recording
 * every call the effect makes back to the host. Library wraps LoadLibraryA or dlopen and resolves
 * symbols; Plugin calls the entry point with its static callback, which finds the owning Plugin
 * through the effect's user field or, during creation, a thread-local pointer. Each callback is
 * logged under a mutex and later collected with takeMessages. The effect's code lives in the
 * library, so the Library must outlive every Plugin made from it.
 */
#include "VstHost.h"

#include <cstring>
#include <utility>

#if defined(_WIN32)
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace vsthost
{

// On failure handle stays null and error holds the reason; findSymbol then returns null. RTLD_NOW
// resolves every symbol at load time, so missing ones fail here rather than on first use.
Library::Library (const std::string& path)
{
   #if defined(_WIN32)
    handle = (void*) LoadLibraryA (path.c_str());
    if (handle == nullptr)
        error = "LoadLibrary failed with error " + std::to_string (GetLastError());
   #else
    handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        error = dlerror();
   #endif
}

Library::~Library()
{
    if (handle == nullptr)
        return;

   #if defined(_WIN32)
    FreeLibrary ((HMODULE) handle);
   #else
    dlclose (handle);
   #endif
}

void* Library::findSymbol (const char* name) const
{
    if (handle == nullptr)
        return nullptr;

   #if defined(_WIN32)
    return (void*) GetProcAddress ((HMODULE) handle, name);
   #else
    return dlsym (handle, name);
   #endif
}

// Null when the symbol is absent, which the Plugin constructor checks before calling.
Library::EntryPoint Library::getEntryPoint (const char* name) const
{
    return reinterpret_cast<EntryPoint> (findSymbol (name));
}

//==============================================================================
// The version query arrives before the effect exists, so the plug-in being
// created is found through this thread's pointer.
static thread_local Plugin* pluginBeingCreated = nullptr;

Plugin::Plugin (const Library& library, HostOptions opts) : options (opts)
{
    if (auto entry = library.getEntryPoint (options.entryPointName))
    {
        // The pointer is set only around the entry call, so callbacks made while the effect is
        // being built reach this Plugin; afterwards effect->user takes over.
        pluginBeingCreated = this;
        effect = entry (&Plugin::hostCallback);
        pluginBeingCreated = nullptr;

        if (effect != nullptr)
            effect->user = this;  // the host's own field of the effect
    }
}

Plugin::~Plugin()
{
    close();
}

VstIntPtr VSTCALLBACK Plugin::hostCallback (AEffect* effect, VstInt32 opcode, VstInt32 index,
                                            VstIntPtr value, void* ptr, float opt)
{
    Plugin* host = effect != nullptr && effect->user != nullptr ? static_cast<Plugin*> (effect->user)
                                                            : pluginBeingCreated;

    // A callback with no Plugin to route to still gets a version answer, so an effect queried
    // outside creation can carry on.
    if (host == nullptr)
        return opcode == audioMasterVersion ? 2400 : 0;

    return host->handleCallback (opcode, index, value, ptr, opt);
}

VstIntPtr Plugin::handleCallback (VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    {
        // Every callback is logged before it is answered, including version queries made during
        // creation.
        std::lock_guard<std::mutex> lock (messageLock);
        messages.push_back ({ opcode, index, value, opt });
    }

    switch (opcode)
    {
        case audioMasterVersion:   return options.versionAnswer;
        case audioMasterGetTime:
            if (timeInfoLock != nullptr)
            {
                // The pointer is read while the caller's lock is held, since the lock guard ends
                // only after the return value is computed.
                std::lock_guard<std::mutex> lock (*timeInfoLock);
                return reinterpret_cast<VstIntPtr> (timeInfo);
            }
            return reinterpret_cast<VstIntPtr> (timeInfo);
        case audioMasterCurrentId: return effect != nullptr ? effect->uniqueID : 0;
        case audioMasterGetCurrentProcessLevel: return kVstProcessLevelRealtime;
        case audioMasterGetVendorString:
            if (ptr != nullptr) std::strcpy ((char*) ptr, "Corvallane test host");
            return 1;
        case audioMasterGetProductString:
            if (ptr != nullptr) std::strcpy ((char*) ptr, "vsthost");
            return 1;
        case audioMasterGetVendorVersion: return 1;
        case audioMasterCanDo: return 0;
        default: return 0;
    }
}

VstIntPtr Plugin::dispatch (VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    if (effect == nullptr)
        return 0;

    return effect->dispatcher (effect, opcode, index, value, ptr, opt);
}

std::string Plugin::dispatchString (VstInt32 opcode, VstInt32 index, size_t bufferSize)
{
    // The buffer is zero-filled and its last byte forced to zero, so an effect that fills it
    // without a terminator still yields a string inside it; bufferSize must be at least one.
    std::vector<char> buffer (bufferSize, '\0');
    dispatch (opcode, index, 0, buffer.data());
    buffer.back() = '\0';
    return buffer.data();
}

// These two call the effect directly without the null check that dispatch has, so they need an
// effect that was created and not closed.
float Plugin::getParameter (VstInt32 index)             { return effect->getParameter (effect, index); }
void Plugin::setParameter (VstInt32 index, float value) { effect->setParameter (effect, index, value); }
std::string Plugin::getParameterName (VstInt32 index)    { return dispatchString (effGetParamName, index); }
std::string Plugin::getParameterDisplay (VstInt32 index) { return dispatchString (effGetParamDisplay, index); }

void Plugin::open() { dispatch (effOpen); }

void Plugin::close()
{
    if (effect == nullptr)
        return;

    dispatch (effClose);
    // Clearing effect after effClose makes later dispatch calls, and the destructor's close, do
    // nothing.
    effect = nullptr;
}

void Plugin::resume (double sampleRate, VstInt32 blockSize)
{
    // Sample rate and block size are sent before the effect is switched on with effMainsChanged.
    dispatch (effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
    dispatch (effSetBlockSize, 0, blockSize);
    dispatch (effMainsChanged, 0, 1);
}

void Plugin::suspend() { dispatch (effMainsChanged, 0, 0); }

void Plugin::process (const std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs)
{
    std::vector<float*> in, out;
    // The first input channel sets the sample count and every output is resized to it; with no
    // inputs the effect is asked for zero samples.
    VstInt32 numSamples = inputs.empty() ? 0 : (VstInt32) inputs.front().size();

    for (auto& channel : inputs)
        in.push_back (const_cast<float*> (channel.data()));

    for (auto& channel : outputs)
    {
        channel.resize ((size_t) numSamples);
        out.push_back (channel.data());
    }

    effect->processReplacing (effect, in.data(), out.data(), numSamples);
}

std::vector<char> Plugin::getChunk (bool isPreset)
{
    void* data = nullptr;
    // The effect keeps the chunk's memory, so its bytes are copied out before any other call can
    // change them; a null pointer or non-positive size gives an empty vector.
    auto size = dispatch (effGetChunk, isPreset ? 1 : 0, 0, &data);

    if (data == nullptr || size <= 0)
        return {};

    auto* bytes = static_cast<const char*> (data);
    return std::vector<char> (bytes, bytes + size);
}

VstIntPtr Plugin::setChunk (const std::vector<char>& data, bool isPreset)
{
    return dispatch (effSetChunk, isPreset ? 1 : 0, (VstIntPtr) data.size(), const_cast<char*> (data.data()));
}

std::vector<HostMessage> Plugin::takeMessages()
{
    std::lock_guard<std::mutex> lock (messageLock);
    // Hands over everything logged so far and leaves the list empty, in one step under the lock.
    return std::exchange (messages, {});
}

void Plugin::clearMessages()
{
    std::lock_guard<std::mutex> lock (messageLock);
    messages.clear();
}

const char* opcodeName (VstInt32 opcode)
{
    switch (opcode)
    {
        case audioMasterAutomate:     return "audioMasterAutomate";
        case audioMasterVersion:      return "audioMasterVersion";
        case audioMasterIdle:         return "audioMasterIdle";
        case audioMasterGetTime:      return "audioMasterGetTime";
        case audioMasterIOChanged:    return "audioMasterIOChanged";
        case audioMasterSizeWindow:   return "audioMasterSizeWindow";
        case audioMasterGetCurrentProcessLevel: return "audioMasterGetCurrentProcessLevel";
        case audioMasterCanDo:        return "audioMasterCanDo";
        case audioMasterUpdateDisplay: return "audioMasterUpdateDisplay";
        case audioMasterBeginEdit:    return "audioMasterBeginEdit";
        case audioMasterEndEdit:      return "audioMasterEndEdit";
        // Opcodes not listed share one label.
        default:                      return "audioMaster(other)";
    }
}

} // namespace vsthost
