#pragma once

// What a host's GUI does around a plug-in window on X11: a parent window at the
// top-left of the screen, real pointer input injected through the XTest
// extension, and a read-back of what is on screen. With no window manager on the
// test server, panel coordinates are screen coordinates.

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace x11
{

struct Rgb
{
    int r = 0, g = 0, b = 0;
    int distanceTo (Rgb o) const;   // largest channel difference
    bool operator== (Rgb o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Screenshot
{
    int width = 0, height = 0;
    std::vector<Rgb> pixels;

    Rgb at (int x, int y) const { return pixels[(size_t) (y * width + x)]; }
    bool savePng (const std::string& path) const;
};

class Session
{
public:
    Session();    // connects to $DISPLAY
    ~Session();

    Session (const Session&) = delete;
    Session& operator= (const Session&) = delete;

    bool isConnected() const { return display != nullptr; }
    bool hasXTest() const { return xtest; }

    // A mapped top-level window of the given size at (0, 0); its id is what a
    // host hands to effEditOpen.
    unsigned long createParentWindow (int width, int height);
    void destroyWindow (unsigned long window);

    void moveTo (int x, int y);
    void press (int button = 1);
    void release (int button = 1);

    Screenshot grab (int width, int height);

    // True when some window of the given size is mapped below the parent.
    bool hasMappedChild (unsigned long parent, int width, int height);

private:
    _XDisplay* display = nullptr;
    bool xtest = false;
};

} // namespace x11
