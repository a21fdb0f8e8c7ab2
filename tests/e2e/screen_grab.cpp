// Writes what the X server shows, as a binary PPM on stdout: the root window's pixels, read
// straight from the screen, so shaped windows show exactly the pixels that are seen.
// (xwd rebuilds the screen from each window's own contents when several colormaps are in use,
// which ignores window shapes.)
//
//   screen_grab [WIDTHxHEIGHT+X+Y]

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <vector>

namespace {

int channelShift(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return mask == 0xFF ? shift : -1;
}

} // namespace

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "screen_grab: cannot open display \"%s\"\n", XDisplayName(nullptr));
        return 1;
    }
    const int screen = DefaultScreen(display);
    int x = 0;
    int y = 0;
    unsigned width = DisplayWidth(display, screen);
    unsigned height = DisplayHeight(display, screen);
    if (argc == 2) {
        const int mask = XParseGeometry(argv[1], &x, &y, &width, &height);
        if ((mask & (WidthValue | HeightValue)) != (WidthValue | HeightValue) || (mask & (XNegative | YNegative))) {
            std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT+X+Y]\n", argv[0]);
            return 2;
        }
    } else if (argc > 2) {
        std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT+X+Y]\n", argv[0]);
        return 2;
    }

    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "screen_grab: cannot read %ux%u+%d+%d of the screen\n", width, height, x, y);
        return 1;
    }
    const int red = channelShift(image->red_mask);
    const int green = channelShift(image->green_mask);
    const int blue = channelShift(image->blue_mask);
    if (red < 0 || green < 0 || blue < 0) {
        std::fprintf(stderr, "screen_grab: needs a TrueColor screen with 8 bits a channel\n");
        return 1;
    }
    std::vector<unsigned char> row(3 * width);
    std::printf("P6\n%u %u\n255\n", width, height);
    for (unsigned r = 0; r < height; ++r) {
        for (unsigned c = 0; c < width; ++c) {
            const unsigned long pixel = XGetPixel(image, c, r);
            row[3 * c] = pixel >> red & 0xFF;
            row[3 * c + 1] = pixel >> green & 0xFF;
            row[3 * c + 2] = pixel >> blue & 0xFF;
        }
        std::fwrite(row.data(), 1, row.size(), stdout);
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
