/*
 * Builds a form's look, labels and timers from its design block, then keeps a composed frame in
 * device pixels and brings it to the native window. A change to a label, the background or the
 * colour key only grows one dirty rectangle; a flush later composes that part and presents it.
 * Presenting goes one of two ways: the window system keeps the picture and is sent new pixels, or
 * the window repaints itself from the frame. The native window is made at the first show, so
 * everything before that works without one.
 */
#include "platform/forms/FormBody.h"

#include "platform/control/SystemColour.h"
#include "platform/design/DesignError.h"
#include "platform/design/DesignNode.h"
#include "platform/design/Geometry.h"
#include "platform/forms/Runtime.h"
#include "platform/raster/Image.h"

#include <cmath>
#include <stdexcept>

namespace forms {

namespace {

// Opaque 0xFFRRGGBB, as the frame holds it. A system colour is translated the
// same way the drawing surfaces translate it, so a label, a form and a button
// given the same system colour show the same pixels.
std::uint32_t framePixel(raster::Colour colour) { return raster::toPixel(control::resolveSystemColour(colour)); }

// Only the top-left part that the window shows is decoded. One picture pixel
// covers one 96 dpi pixel, so the form looks the same at every density.
PictureImage readPicture(const DesignNode& design, WindowSystem& system, raster::Rect logical, double scale)
{
    if (!design.has("Picture"))
        return {};
    const std::string path = design.text("Picture");
    // A picture that cannot be read is reported as a design error at the line of its key.
    try {
        return system.readPicture(path, std::int32_t(logical.width()), std::int32_t(logical.height()), scale);
    } catch (const std::runtime_error& error) {
        design.fail(
            design.find("Picture")->line, "Picture", "no picture can be read from \"" + path + "\": " + error.what());
    }
}

} // namespace

// The order matters: the position must be known before the screen's scale can be asked for, and
// the scale before the frame is sized and the labels are built.
FormBody::FormBody(const DesignNode& design, WindowSystem& system, double scale)
    : m_system(system)
{
    if (!design.isKind("Form"))
        design.fail(design.line(), {}, "expected a \"Form\" block, found \"" + design.kind() + '"');
    design.expectOnlyKeys({"Left", "Top", "Width", "Height", "Caption", "BorderStyle", "ShowInTaskbar", "AcceptsFocus",
        "BackColor", "ForeColor", "Picture", "Icon"});
    m_look.name = design.name();
    const TwipsRect twips = readTwipsRect(design, {4800, 3600, 1});
    // Logical pixels at 96 dpi, 15 twips each: a width of 4800 twips is 320 here, and 480 device
    // pixels at a scale of 1.5.
    m_look.rect = toPixels(twips, 1);
    m_scale = scale > 0 ? scale : system.scaleAt({m_look.rect.left, m_look.rect.top});

    m_look.bordered = design.intInRange("BorderStyle", 1, 0, 1) == 1;
    m_look.acceptsFocus = design.boolean("AcceptsFocus", true);
    m_look.caption = design.text("Caption");
    m_look.showInTaskbar = design.boolean("ShowInTaskbar", true);
    m_backColor = raster::Colour(design.uint32("BackColor", control::SystemButtonFace.value()));
    design.uint32("ForeColor", 0);

    m_composer.setBackground(framePixel(m_backColor));
    const raster::Rect device = toPixels(twips, m_scale);
    m_composer.resize(std::int32_t(device.width()), std::int32_t(device.height()));
    const PictureImage picture = readPicture(design, system, m_look.rect, m_scale);
    m_composer.setPicture(picture.view());
    if (design.has("Icon")) {
        const std::string path = design.text("Icon");
        m_look.icon = system.readIcon(path);
        if (!m_look.icon)
            design.fail(design.find("Icon")->line, "Icon", "no icon can be read from \"" + path + '"');
    }

    for (const DesignNode& child : design.children()) {
        if (child.isKind("Label")) {
            // Labels may share a name only while their indexes differ; an earlier one without an
            // index (-1) refuses any later one of its name.
            for (const auto& other : m_labels) {
                if (sameIdentifier(other->name(), child.name()) &&
                    (other->index() < 0 || other->index() == child.intInRange("Index", -1, 0, 32767)))
                    child.fail(child.line(), {}, "a second label \"" + child.name() + "\" with this index");
            }
            auto label = std::make_unique<Label>(child, m_scale);
            label->setChangeHandler([this](raster::Rect changed) { markDirty(changed); });
            m_labelOrder.push_back(label.get());
            m_labels.push_back(std::move(label));
        } else if (child.isKind("Timer")) {
            for (const auto& other : m_timers) {
                if (sameIdentifier(other->name(), child.name()))
                    child.fail(child.line(), {}, "a second timer \"" + child.name() + '"');
            }
            m_timers.push_back(std::make_unique<Timer>(child));
        } else {
            // Points into the caller's design, which must outlive any use of these.
            m_otherChildren.push_back(&child);
        }
    }
    // Marks the whole frame, so that the first flush composes all of it.
    m_dirty = deviceBounds();
}

FormBody::~FormBody() = default;

void FormBody::refuseChild(const DesignNode& child)
{
    child.fail(child.line(), {}, "a form holds no \"" + child.kind() + "\" blocks");
}

void FormBody::load(const std::function<void()>& handler)
{
    // If the handler throws, no timer has been started.
    handler();
    for (const auto& t : m_timers)
        t->start();
}

Label& FormBody::label(std::string_view name, int index)
{
    for (Label* l : m_labelOrder) {
        if (l->index() == index && sameIdentifier(l->name(), name))
            return *l;
    }
    throw DesignError(m_look.name, 0, {}, "the form has no label " + indexedName(name, index));
}

Timer& FormBody::timer(std::string_view name)
{
    for (const auto& t : m_timers) {
        if (sameIdentifier(t->name(), name))
            return *t;
    }
    throw DesignError(m_look.name, 0, {}, "the form has no timer " + std::string(name));
}

void FormBody::setBackColor(raster::Colour colour)
{
    m_backColor = colour;
    m_composer.setBackground(framePixel(colour));
    markDirty(deviceBounds());
}

// The key takes effect only while the form is layered and a key is set. The two may come in either
// order, as each setter works out the result anew.
void FormBody::setLayered(bool layered)
{
    m_layered = layered;
    applyColourKey();
}

void FormBody::setColourKey(std::optional<raster::Colour> key)
{
    m_layeredKey = key;
    applyColourKey();
}

void FormBody::applyColourKey()
{
    // The key goes through the same translation as the background, so a form whose key equals its
    // back colour has equal pixels to compare.
    const std::optional<std::uint32_t> key =
        m_layered && m_layeredKey ? std::optional<std::uint32_t>(framePixel(*m_layeredKey)) : std::nullopt;
    if (key == m_composer.colourKey())
        return;
    m_composer.setColourKey(key);
    if (m_native)
        m_native->setColourKey(key);
    // Asks both the composer and the window about the key, so both must have the new one first.
    choosePresentation();
    markDirty(deviceBounds());
    // Flushes send only differences in shape, so a new key needs the whole shape once.
    if (m_native && isShown())
        m_native->setShape(shownPixels());
}

// Changes add up to one bounding rectangle: {0, 0, 10, 10} and {50, 50, 60, 60} compose {0, 0, 60,
// 60}. While the form is hidden nothing is posted, since showing it flushes first.
void FormBody::markDirty(raster::Rect deviceRect)
{
    m_dirty = m_dirty.united(deviceRect);
    if (m_flushPosted || !isShown())
        return;
    // Every caption a handler sets is composed in one go once it returns.
    m_flushPosted = true;
    Runtime::afterHandlers(m_lifetime, [this] { flushChanges(); });
}

void FormBody::flushChanges()
{
    // Flag and rectangle are reset before composing, so a change that comes in meanwhile is kept
    // for another flush. A posted flush that runs after a direct call finds nothing dirty and
    // returns.
    m_flushPosted = false;
    if (m_dirty.isEmpty())
        return;
    const raster::Rect dirty = m_dirty;
    m_dirty = {};
    m_layers.clear();
    for (Label* label : m_labelOrder) {
        if (label->isVisible() && !label->rect().intersected(dirty).isEmpty())
            m_layers.push_back(label->layer());
    }
    const compose::FrameComposer::Change change = m_composer.compose(dirty, m_layers);
    // A hidden form still has its frame brought up to date; only the presenting is left out.
    if (!isShown() || change.repaint.isEmpty())
        return;
    present(change.repaint, [&] {
        if (m_native && change.shapeChanged())
            m_native->changeShape(change.removed, change.added);
    });
}

// Both answers are false until there is a native window. They must be chosen again whenever the
// key or the window's way of see-through changes.
void FormBody::choosePresentation()
{
    m_presentation.kept = m_native && m_native->keepsPicture();
    m_presentation.alphaKey = m_native && m_composer.colourKey() && m_native->seeThroughByAlpha();
}

void FormBody::present(raster::Rect deviceRect, const std::function<void()>& reshape)
{
    if (!m_presentation.kept) {
        reshape();
        repaintPart(toLogical(deviceRect));
        return;
    }
    // The pixels are stored before the shape changes, so a part newly added to the shape already
    // has its new content behind it.
    m_native->storePicture(pixelsFor(deviceRect, m_scratch), {deviceRect.left, deviceRect.top});
    reshape();
    m_native->showPicture(deviceRect);
}

// Needs the native window. With show false the picture and shape are only handed over, and nothing
// is drawn yet.
void FormBody::presentWhole(bool show)
{
    const std::vector<raster::Rect> drawn = shownPixels();
    const auto reshape = [&] {
        if (m_composer.colourKey())
            m_native->setShape(drawn);
    };
    if (!m_presentation.kept) {
        reshape();
        if (show)
            repaintPart({0, 0, std::int32_t(m_look.rect.width()), std::int32_t(m_look.rect.height())});
        return;
    }
    raster::Rect part = deviceBounds();
    // With a key, every pixel around the drawn ones is the key: one fill
    // instead of the pixels themselves.
    if (const std::optional<std::uint32_t> key = m_composer.colourKey()) {
        // Zero is a fully transparent pixel where the key is shown by alpha; otherwise the key
        // colour itself is filled in and the shape cuts it away.
        m_native->fillPicture(m_presentation.alphaKey ? 0 : *key);
        part = {};
        // The bounding box of the drawn pixels: {10, 10, 40, 20} and {100, 50, 160, 80} give {10,
        // 10, 160, 80}. With nothing drawn it stays empty and the fill is the whole picture.
        for (const raster::Rect& r : drawn)
            part = part.united(r);
    }
    if (!part.isEmpty())
        m_native->storePicture(pixelsFor(part, m_scratch), {part.left, part.top});
    reshape();
    if (show)
        m_native->showPicture(deviceBounds());
}

// The view owns no pixels: it points into the frame or into scratch, so it must be used up before
// either changes.
compose::PixelView FormBody::pixelsFor(raster::Rect deviceRect, std::vector<std::uint32_t>& scratch) const
{
    if (!m_presentation.alphaKey)
        return m_composer.framePart(deviceRect); // the frame's own pixels, not a copy
    const raster::Rect part = deviceRect.intersected(deviceBounds());
    if (part.isEmpty())
        return {};
    // Rows are packed without gaps, so the row step is the part's width: 60 by 30 pixels take 1800
    // entries.
    scratch.resize(std::size_t(part.width()) * std::size_t(part.height()));
    m_composer.seeThrough(part, scratch.data(), part.width());
    return {scratch.data(), std::int32_t(part.width()), std::int32_t(part.height()), part.width()};
}

std::vector<raster::Rect> FormBody::shownPixels() const
{
    return m_composer.colourKey() ? shape() : std::vector<raster::Rect>{deviceBounds()};
}

// At a scale of 1.5, device columns 10 to 20 become logical 6 to 14, which cover device 9 to 21.
raster::Rect FormBody::toLogical(raster::Rect deviceRect) const
{
    // The smallest whole logical rectangle holding every device pixel.
    return {std::int32_t(std::floor(deviceRect.left / m_scale)), std::int32_t(std::floor(deviceRect.top / m_scale)),
        std::int32_t(std::ceil(deviceRect.right / m_scale)), std::int32_t(std::ceil(deviceRect.bottom / m_scale))};
}

void FormBody::prepareShow()
{
    // Changes made while hidden were only collected, so the frame is composed before its picture
    // is handed over.
    flushChanges();
    if (!m_native) {
        // A keyed window gets an alpha channel where a compositor draws the
        // screen, so that its key pixels can be made see-through by alpha.
        // With no windowed controls every pixel comes from the frame, so the
        // window system may keep the picture and the window need not paint.
        m_native = createNative(m_composer.colourKey().has_value() && m_system.wantsAlpha(), !holdsControls());
        m_native->setSeeThroughHandler([this] { seeThroughChanged(); });
        if (!m_look.showInTaskbar)
            m_native->keepOffTaskbar();
        if (!m_look.acceptsFocus)
            m_native->takeNoFocus();
        // A key set before the window existed reached only the composer, so the window gets it
        // now.
        m_native->setColourKey(m_composer.colourKey());
        choosePresentation();
    }
    // Shown by the window system itself when it maps the window.
    presentWhole(false);
}

// Stored pixels differ between the two ways of see-through, so a shown window gets its whole
// picture again. A hidden one gets it at the next show.
void FormBody::seeThroughChanged()
{
    choosePresentation();
    if (isShown())
        presentWhole(true);
}

} // namespace forms
