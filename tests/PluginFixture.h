#pragma once

// A fresh instance of the built plug-in (CORVALLANE_PLUGIN_PATH) for each test,
// loaded and opened through the project's test host.

#include "VstHost.h"

#include <gtest/gtest.h>

#include <memory>

struct PluginFixture : ::testing::Test
{
    vsthost::Library library { CORVALLANE_PLUGIN_PATH };
    std::unique_ptr<vsthost::Plugin> plugin;

    void SetUp() override { ASSERT_TRUE (library.isLoaded()) << library.getError(); freshInstance(); }

    // A new instance: zero filter history and zero shaper memory.
    void freshInstance()
    {
        plugin = std::make_unique<vsthost::Plugin> (library);
        ASSERT_TRUE (plugin->isValid());
        plugin->open();
    }

    void TearDown() override { plugin.reset(); }
};
