// The factory of two test builds of the plug-in's host interface: one gives no
// processor, the other throws while making it.

#include <juce_audio_processors/juce_audio_processors.h>

#include <new>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
   #if CORVALLANE_FACTORY_THROWS
    throw std::bad_alloc();
   #else
    return nullptr;
   #endif
}
