// The floor under the overlay's cost per second: what a shaped window showing the overlay's kind of
// texts costs with nothing between the program and Xlib.
//
//   quillomet_xlib_floor WIDTHxHEIGHT+X+Y
//
// A borderless window whose bounding shape is its text pixels (no input shape, so the server
// hit-tests against the bounding shape). Once a second it wakes, changes one glyph of a time line
// the way a clock's seconds digit changes (about a hundred one-pixel-high rectangles leave the shape
// and about as many join it), sets the new bounding shape with one ShapeSet of all its rectangles
// and fills them. The glyphs are drawn from arithmetic, not from a font: an elliptic ring with a
// slanted stroke whose place depends on the character, which gives text-like runs on every row.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Line {
    int x;
    int y;
    int glyphWidth;
    int glyphHeight;
    int count;
};

// The overlay's lines: a caption at 48 pt, the day count at 150 pt, the time line at 48 pt.
constexpr Line captionLine{72, 8, 56, 64, 8};
constexpr Line daysLine{112, 72, 150, 200, 2};
constexpr Line timeLine{72, 300, 56, 64, 8};

class PixelMask {
public:
    PixelMask(int width, int height)
        : m_width(width)
        , m_height(height)
        , m_bits(static_cast<size_t>(width) * static_cast<size_t>(height), 0)
    {
    }

    // Clears the rows of one line.
    void clear(const Line& line)
    {
        std::fill(m_bits.begin() + static_cast<std::ptrdiff_t>(line.y) * m_width,
            m_bits.begin() + static_cast<std::ptrdiff_t>(std::min(line.y + line.glyphHeight, m_height)) * m_width, 0);
    }

    // An elliptic ring of stroke `thickness` and a slanted stroke at `digit` tenths across the box.
    void glyph(int left, int top, int width, int height, int digit)
    {
        const double a = width / 2.0 - 1.0;
        const double b = height / 2.0 - 1.0;
        const double thickness = std::max(3.0, width / 8.0);
        const double inner = 1.0 - thickness / std::min(a, b);
        for (int y = 0; y < height; ++y) {
            const double barCentre = width * (0.2 + 0.06 * digit) + (height - y) * 0.25;
            for (int x = 0; x < width; ++x) {
                const double dx = (x - a) / a;
                const double dy = (y - b) / b;
                const double r = dx * dx + dy * dy;
                const bool ring = r <= 1.0 && r >= inner * inner;
                const bool bar = std::fabs(x - barCentre) < thickness / 2.0;
                if (ring || bar)
                    set(left + x, top + y);
            }
        }
    }

    void line(const Line& line, const std::string& digits)
    {
        for (int i = 0; i < line.count; ++i) {
            const int digit = i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] - '0' : i % 10;
            glyph(line.x + i * (line.glyphWidth + 8), line.y, line.glyphWidth, line.glyphHeight, digit);
        }
    }

    // The set pixels of rows [top, bottom) as a y-x banded rectangle list: rows with the same runs
    // share one band.
    std::vector<XRectangle> rectangles(int top, int bottom) const
    {
        std::vector<XRectangle> out;
        std::vector<std::pair<int, int>> previous;
        std::vector<std::pair<int, int>> runs;
        size_t bandStart = 0;
        for (int y = top; y < std::min(bottom, m_height); ++y) {
            runs.clear();
            const unsigned char* row = &m_bits[static_cast<size_t>(y) * static_cast<size_t>(m_width)];
            for (int x = 0; x < m_width;) {
                if (!row[x]) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < m_width && row[x])
                    ++x;
                runs.emplace_back(start, x - start);
            }
            if (!runs.empty() && runs == previous) {
                for (size_t i = bandStart; i < out.size(); ++i)
                    ++out[i].height;
                continue;
            }
            bandStart = out.size();
            for (const auto& [x, w] : runs)
                out.push_back(
                    XRectangle{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(w), 1});
            previous = runs;
        }
        return out;
    }

private:
    void set(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_bits[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = 1;
    }

    int m_width;
    int m_height;
    std::vector<unsigned char> m_bits;
};

// The time of day as six digits, hhmmss, as the time line shows it.
std::string clockDigits(std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

int millisecondsToNextSecond()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int>(1000 - now.tv_nsec / 1000000);
}

} // namespace

int main(int argc, char** argv)
{
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    if (argc != 2 || std::sscanf(argv[1], "%dx%d+%d+%d", &width, &height, &left, &top) != 4 || width <= 0 ||
        height <= 0) {
        std::fprintf(stderr, "usage: quillomet_xlib_floor WIDTHxHEIGHT+X+Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "quillomet_xlib_floor: cannot open display %s\n", XDisplayName(nullptr));
        return 1;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (!XShapeQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "quillomet_xlib_floor: the X server has no SHAPE extension\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.event_mask = StructureNotifyMask;
    const Window window = XCreateWindow(display, RootWindow(display, screen), left, top, static_cast<unsigned>(width),
        static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixmap | CWEventMask,
        &attributes);
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = left;
    hints.y = top;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(display, window, &hints);
    // No decorations: flags MWM_HINTS_DECORATIONS, decorations none.
    const long motifHints[5] = {2, 0, 0, 0, 0};
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(
        display, window, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(motifHints), 5);
    XStoreName(display, window, "quillomet_xlib_floor");
    // Tools find a program's windows by this.
    const long pid = getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&pid), 1);

    PixelMask mask(width, height);
    std::string shown = clockDigits(std::time(nullptr));
    // Only the time line changes: the rows above and below it are banded once.
    mask.line(captionLine, "31415926");
    mask.line(daysLine, "12");
    const std::vector<XRectangle> above = mask.rectangles(0, timeLine.y);
    const std::vector<XRectangle> below = mask.rectangles(timeLine.y + timeLine.glyphHeight, height);
    std::vector<XRectangle> rects;
    auto drawShape = [&](const std::string& digits) {
        mask.clear(timeLine);
        mask.line(timeLine, digits + "00");
        const std::vector<XRectangle> middle = mask.rectangles(timeLine.y, timeLine.y + timeLine.glyphHeight);
        rects = above;
        rects.insert(rects.end(), middle.begin(), middle.end());
        rects.insert(rects.end(), below.begin(), below.end());
        XShapeCombineRectangles(
            display, window, ShapeBounding, 0, 0, rects.data(), static_cast<int>(rects.size()), ShapeSet, YXBanded);
    };
    const GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, WhitePixel(display, screen));
    drawShape(shown);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            break;
    }
    XFillRectangles(display, window, gc, rects.data(), static_cast<int>(rects.size()));
    XFlush(display);

    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        poll(&connection, 1, millisecondsToNextSecond());
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
        const std::string digits = clockDigits(std::time(nullptr));
        if (digits == shown)
            continue;
        // Only the glyphs that changed are drawn again; the window's shape clips the fill.
        int first = 0;
        while (digits[static_cast<size_t>(first)] == shown[static_cast<size_t>(first)])
            ++first;
        shown = digits;
        drawShape(digits);
        const int step = timeLine.glyphWidth + 8;
        XFillRectangle(display, window, gc, timeLine.x + first * step, timeLine.y,
            static_cast<unsigned>((static_cast<int>(digits.size()) - first) * step), timeLine.glyphHeight);
        XFlush(display);
    }
}
