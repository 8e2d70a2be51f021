/*
 * Drives a live X display for tests. A Session opens the display named by the environment, creates
 * and destroys a plain parent window, injects pointer motion and button events through XTest,
 * reads the root window back into a Screenshot, and looks for a mapped child of a given size. Each
 * request is followed by XSync, so its effects reach the server before the next step runs. A
 * Screenshot stores RGB pixels row by row and can write itself as a PNG, using zlib for the
 * compressed stream and the chunk checksums.
 */
#include "X11Session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace x11
{

int Rgb::distanceTo (Rgb o) const
{
    // Example: (10,20,30) against (13,15,30) gives max(3,5,0) = 5.
    return std::max ({ std::abs (r - o.r), std::abs (g - o.g), std::abs (b - o.b) });
}

//==============================================================================
namespace
{
void put32 (std::vector<unsigned char>& out, uint32_t v)
{
    // Writes the value big-endian, as PNG requires: 13 becomes the bytes 00 00 00 0D.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back ((unsigned char) (v >> shift));
}

void writeChunk (std::FILE* f, const char* type, const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> chunk;
    put32 (chunk, (uint32_t) data.size());
    chunk.insert (chunk.end(), type, type + 4);
    chunk.insert (chunk.end(), data.begin(), data.end());

    // The CRC covers the type and data but not the length field, so the first four bytes are
    // skipped; crc32(0, nullptr, 0) gives zlib's initial value.
    const auto crc = crc32 (crc32 (0, nullptr, 0), chunk.data() + 4, (uInt) (chunk.size() - 4));
    put32 (chunk, (uint32_t) crc);
    std::fwrite (chunk.data(), 1, chunk.size(), f);
}
} // namespace

bool Screenshot::savePng (const std::string& path) const
{
    std::vector<unsigned char> raw;
    // Each row is one filter byte plus three bytes per pixel: width 4 and height 2 give 2 * 13 =
    // 26 bytes.
    raw.reserve ((size_t) (height * (width * 3 + 1)));

    for (int y = 0; y < height; ++y)
    {
        // Filter type 0 leaves the row's bytes unchanged.
        raw.push_back (0);

        for (int x = 0; x < width; ++x)
        {
            const auto p = at (x, y);
            raw.insert (raw.end(), { (unsigned char) p.r, (unsigned char) p.g, (unsigned char) p.b });
        }
    }

    // compressBound is zlib's worst-case output size, so compress cannot run out of room; the real
    // size comes back through packedSize.
    std::vector<unsigned char> packed (compressBound ((uLong) raw.size()));
    auto packedSize = (uLongf) packed.size();

    if (compress (packed.data(), &packedSize, raw.data(), (uLong) raw.size()) != Z_OK)
        return false;

    packed.resize (packedSize);

    std::FILE* f = std::fopen (path.c_str(), "wb");

    if (f == nullptr)
        return false;

    static const unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    std::fwrite (signature, 1, sizeof (signature), f);

    std::vector<unsigned char> header;
    put32 (header, (uint32_t) width);
    put32 (header, (uint32_t) height);
    // After the bit depth and colour type, the compression, filter and interlace methods are all
    // zero.
    header.insert (header.end(), { 8, 2, 0, 0, 0 });   // 8-bit RGB

    writeChunk (f, "IHDR", header);
    writeChunk (f, "IDAT", packed);
    writeChunk (f, "IEND", {});
    // Buffered bytes are flushed on close, so a failed close reports a failed save.
    return std::fclose (f) == 0;
}

//==============================================================================
Session::Session()
{
    display = XOpenDisplay (nullptr);

    if (display != nullptr)
    {
        int eventBase, errorBase, major, minor;
        // Only records whether XTest is present, for hasXTest to report.
        xtest = XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor) == True;
    }
}

Session::~Session()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

unsigned long Session::createParentWindow (int width, int height)
{
    const int screen = DefaultScreen (display);
    const auto window = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0,
                                             (unsigned) width, (unsigned) height, 0,
                                             BlackPixel (display, screen), BlackPixel (display, screen));
    XMapWindow (display, window);
    // Waits until the server has processed the create and map requests before the id is returned.
    XSync (display, False);
    return window;
}

void Session::destroyWindow (unsigned long window)
{
    XDestroyWindow (display, window);
    XSync (display, False);
}

void Session::moveTo (int x, int y)
{
    // Screen -1 means the screen the pointer is on; x and y are absolute on that screen.
    XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
    XSync (display, False);
}

void Session::press (int button)
{
    XTestFakeButtonEvent (display, (unsigned) button, True, CurrentTime);
    XSync (display, False);
}

void Session::release (int button)
{
    XTestFakeButtonEvent (display, (unsigned) button, False, CurrentTime);
    XSync (display, False);
}

Screenshot Session::grab (int width, int height)
{
    Screenshot shot;
    auto* image = XGetImage (display, DefaultRootWindow (display), 0, 0, (unsigned) width, (unsigned) height,
                             AllPlanes, ZPixmap);

    // On failure the returned Screenshot stays 0 by 0 with no pixels.
    if (image == nullptr)
        return shot;

    shot.width = width;
    shot.height = height;
    shot.pixels.resize ((size_t) (width * height));

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto p = XGetPixel (image, x, y);
            // Red comes from bits 16–23, green from 8–15 and blue from 0–7: pixel 0x336699 becomes
            // (51, 102, 153).
            shot.pixels[(size_t) (y * width + x)] = { (int) ((p >> 16) & 0xff), (int) ((p >> 8) & 0xff), (int) (p & 0xff) };
        }
    }

    XDestroyImage (image);
    return shot;
}

bool Session::hasMappedChild (unsigned long parent, int width, int height)
{
    Window root, parentOfParent;
    Window* children = nullptr;
    unsigned int count = 0;
    bool found = false;

    if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) == 0)
        return false;

    // Only direct children are checked. The loop runs to the end even after a match, so the list
    // is always freed below.
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes a;

        if (XGetWindowAttributes (display, children[i], &a) != 0
             && a.map_state == IsViewable && a.width == width && a.height == height)
            found = true;
    }

    // XQueryTree may leave the list null when the parent has no children.
    if (children != nullptr)
        XFree (children);

    return found;
}

} // namespace x11
