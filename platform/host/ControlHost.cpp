/*
 * Turns the control blocks of a form's design into hosted controls and writes such controls back
 * as blocks. A load runs in phases: blocks are read and checked against each other and against
 * controls already hosted, then the controls and their windows are made, and after that each
 * control reads its property bag. A clash of names or tab indexes is therefore raised before
 * anything is built. Kinds must be registered before a load, because a block of an unregistered
 * kind is skipped and left for the form. The maps filled as a control is made supply the kind name
 * and tab index that saving and later checks need.
 */
#include "platform/host/ControlHost.h"

#include "platform/design/DesignError.h"
#include "platform/design/DesignText.h"
#include "platform/design/FontBlock.h"
#include "platform/design/Geometry.h"
#include "platform/forms/Runtime.h"
#include "platform/forms/TabSequence.h"
#include "platform/host/DesignBagError.h"
#include "platform/host/DesignPropertyBag.h"
#include "platform/runtime/Utf8.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace forms::host {

namespace {

constexpr TwipsSize DefaultSize{1215, 495, 1};

// The host's own keys in a control block; the rest is the control's bag.
const std::initializer_list<std::string_view> OwnKeys = {
    "Left", "Top", "Width", "Height", "TabIndex", "Index", "_ExtentX", "_ExtentY"};

// Rounds halves to the even neighbour, so a quotient of 2.5 gives 2 and 3.5 gives 4. The fallback
// of 0 is not reached, since placement asks only for a key the block has.
int extentToPixels(const DesignNode& block, std::string_view key)
{
    return raster::roundHalfEven(block.intInRange(key, 0, 1, 100 * MaxTwips) / raster::HundredthsMmPerPixel);
}

// The block's place and size in the form's pixels. A size given in twips
// wins over the runtime's extent in hundredths of a millimetre.
raster::Rect placement(const DesignNode& block)
{
    const raster::Rect pixels = toPixels(readTwipsRect(block, DefaultSize), 1);
    // Each dimension is decided by itself: a block with Width and _ExtentY but no Height takes its
    // width from twips and its height from the extent. With neither key the default size stands.
    const int width = block.has("Width") || !block.has("_ExtentX") ? static_cast<int>(pixels.width())
                                                                   : extentToPixels(block, "_ExtentX");
    const int height = block.has("Height") || !block.has("_ExtentY") ? static_cast<int>(pixels.height())
                                                                     : extentToPixels(block, "_ExtentY");
    // A control is at least one pixel each way; a width of 0 at left 24 gives a right edge of 25.
    return {pixels.left, pixels.top, pixels.left + std::max(1, width), pixels.top + std::max(1, height)};
}

} // namespace

// What a control already on the form, or one read from the design before
// this block, holds: its name (with its index in a control array) and its
// tab index (-1 for none).
struct ControlHost::Claim {
    std::string name;
    // Negative outside a control array.
    int index;
    int tabIndex;
};

// A control block read and checked, before its control is built.
struct ControlHost::Planned {
    // Points into the design being loaded, so a plan must not outlive that design.
    const DesignNode* block;
    // Points into m_kinds; registering a kind while a plan is in use could move the entries and
    // leave this dangling.
    const Kind* kind;
    int index;
    int tabIndex;
    raster::Rect bounds;
};

ControlHost::ControlHost(Options options, ControlPointer& pointer, PictureCodec& codec,
    ControlClock::MakeTicker makeTicker, std::function<ControlClock::Clock::time_point()> now)
    : m_options(std::move(options))
    , m_pointer(pointer)
    , m_codec(codec)
    , m_clock(m_pointer, std::move(makeTicker), std::move(now))
    , m_ambientFont(std::make_shared<text::Font>())
{
    // Settled once here, so the bags made later can take the folder as it is.
    if (m_options.pictureFolder.empty())
        m_options.pictureFolder = Runtime::programFolder();
}

ControlHost::~ControlHost()
{
    // All controls hear of the end before the first is destroyed, so a terminate handler runs
    // while its siblings still exist.
    for (const auto& control : m_controls)
        control->notify([](control::UserControl& c) { c.terminate(); });
    // Cleared by hand because members declared after m_controls, among them the maps and the
    // property handler, would otherwise be destroyed first, while the controls' change handlers
    // still refer to this host.
    m_controls.clear();
}

void ControlHost::addKind(const std::string& kind, Factory factory)
{
    // Lookups take the first match, so a second registration under the same name has no effect on
    // them.
    m_kinds.push_back(Kind{kind, std::move(factory)});
}

const ControlHost::Kind* ControlHost::kindOf(const DesignNode& block) const
{
    for (const Kind& kind : m_kinds) {
        if (block.isKind(kind.name))
            return &kind;
    }
    return nullptr;
}

DesignNode ControlHost::formDesign(const DesignNode& design) const
{
    DesignNode form(design.design(), design.line(), design.kind(), design.name());
    for (const DesignNode::Property& p : design.properties())
        form.addProperty(p.key, p.value);
    for (const DesignNode& child : design.children()) {
        // Only direct children are tested, as in plan. The Font block is left out because load
        // takes it as the ambient font.
        if (!kindOf(child) && !child.isKind("Font"))
            form.addChild(child);
    }
    return form;
}

// The caller receives ownership and still has to store the control and put its window in the tab
// order; only the two maps are filled here.
std::unique_ptr<HostedControl> ControlHost::makeControl(
    ControlWindows& form, const Kind& kind, const std::string& name, int index, raster::Rect bounds, int tabIndex)
{
    HostedControl::Ambient ambient{runtime::utf8::toUtf16(indexedName(name, index)), m_ambientFont, m_options.userMode};
    auto control =
        std::make_unique<HostedControl>(name, index, form, bounds, std::move(ambient), m_clock, m_pointer, m_focus);
    // The factory needs the site the control will live on, so the site is made first and given its
    // control afterwards.
    control->setControl(kind.factory(*control));
    // Moving the unique_ptr to the caller does not move the object, so this address stays good for
    // the handler and as the key of both maps.
    HostedControl* raw = control.get();
    control->setPropertyChangedHandler([this, raw](std::string_view property) {
        // Looked up at each report, so a handler set after the controls were built is still
        // called.
        if (m_propertyChanged)
            m_propertyChanged(*raw, property);
    });
    // The registered spelling is kept, so a saved block carries it even where the design wrote the
    // kind in another case.
    m_kindNames[raw] = kind.name;
    m_tabIndexes[raw] = tabIndex;
    return control;
}

void ControlHost::load(ControlWindows& form, const DesignNode& design)
{
    m_designName = design.design();
    // Must come before any control is made, since makeControl hands the current font to each.
    if (const DesignNode* font = design.child("Font"))
        m_ambientFont = std::make_shared<text::Font>(fontFromBlock(*font));
    m_form = &form;

    const std::vector<Planned> planned = plan(design);
    const std::vector<HostedControl*> built = build(form, planned);
    // A bad stored value is raised here, when the controls of this design are already on the form;
    // those after it are then left without their properties and the focus is not set.
    for (std::size_t i = 0; i < planned.size(); ++i)
        readProperties(*built[i], planned[i]);
    form.focusFirst();
}

std::vector<HostedControl*> ControlHost::build(ControlWindows& form, const std::vector<Planned>& planned)
{
    // The windows are made in tab order: a window system whose focus chain
    // starts as the order in which a form's children are made (Qt's ring
    // through the form) then has it in order already, which linking leaves
    // as it is. Raised in the order of the design, later blocks lie above
    // earlier ones.
    std::vector<std::size_t> creation(planned.size());
    // Holds positions in planned. Tab indexes 2, 0, 1 in design order give the creation order 1,
    // 2, 0.
    std::iota(creation.begin(), creation.end(), std::size_t{0});
    // The sort is stable, so blocks of equal rank keep their order in the design.
    std::stable_sort(creation.begin(), creation.end(),
        [&](std::size_t a, std::size_t b) { return tabRank(planned[a].tabIndex) < tabRank(planned[b].tabIndex); });
    std::vector<std::unique_ptr<HostedControl>> made(planned.size());
    for (const std::size_t i : creation) {
        const Planned& p = planned[i];
        // Stored at the block's own position, so made ends in design order whatever order it was
        // filled in.
        made[i] = makeControl(form, *p.kind, p.block->name(), p.index, p.bounds, p.tabIndex);
        form.addToTabOrder(*made[i]->window(), p.tabIndex);
    }
    form.linkTabOrder();
    std::vector<HostedControl*> built;
    for (auto& control : made) {
        control->window()->bringToFront();
        // Taken before the move below, which empties this pointer.
        built.push_back(control.get());
        m_controls.push_back(std::move(control));
    }
    return built;
}

std::vector<ControlHost::Planned> ControlHost::plan(const DesignNode& design) const
{
    std::vector<Claim> claims;
    // Starting from the hosted controls makes a second load clash with the first, just as two
    // blocks of one design would.
    for (const auto& control : m_controls)
        claims.push_back(Claim{control->name(), control->index(), tabIndex(*control)});
    std::vector<Planned> planned;
    for (const DesignNode& block : design.children()) {
        const Kind* kind = kindOf(block);
        if (!kind)
            continue;
        Planned p{&block, kind, block.intInRange("Index", -1, 0, 32767), -1, {}};
        expectFreeName(block, p.index, claims);
        p.tabIndex = block.intInRange("TabIndex", -1, 0, 32767);
        expectFreeTabIndex(block, p.tabIndex, claims);
        p.bounds = placement(block);
        // Added only after both checks, or the block would clash with itself.
        claims.push_back(Claim{block.name(), p.index, p.tabIndex});
        planned.push_back(p);
    }
    return planned;
}

void ControlHost::expectFreeName(const DesignNode& block, int index, const std::vector<Claim>& claims)
{
    // One control of a name, or one of each index in a control array.
    const bool taken = std::any_of(claims.begin(), claims.end(), [&](const Claim& claim) {
        // Indexes 0 and 1 of one name can stand together, but a control without an index excludes
        // any other of its name, indexed or not.
        return sameIdentifier(claim.name, block.name()) && (claim.index < 0 || index < 0 || claim.index == index);
    });
    if (taken)
        block.fail(block.line(), {}, "a second control \"" + indexedName(block.name(), index) + '"');
}

void ControlHost::expectFreeTabIndex(const DesignNode& block, int tabIndex, const std::vector<Claim>& claims)
{
    // Any number of controls may go without a tab index.
    if (tabIndex < 0)
        return;
    const auto holder =
        std::find_if(claims.begin(), claims.end(), [&](const Claim& claim) { return claim.tabIndex == tabIndex; });
    if (holder != claims.end()) {
        // The property is sure to exist: without it the value would be -1 and the method would
        // have returned.
        block.fail(block.find("TabIndex")->line, "TabIndex",
            std::to_string(tabIndex) + " is also the tab index of \"" + holder->name + '"');
    }
}

void ControlHost::readProperties(HostedControl& control, const Planned& planned) const
{
    DesignPropertyBag bag(*planned.block, m_options.pictureFolder, m_codec);
    try {
        control.notify([&](control::UserControl& c) { c.readProperties(bag); });
    } catch (const DesignBagError& error) {
        // Rethrown as the error type that load promises its callers, with the design, line and key
        // kept.
        throw DesignError(error.design(), error.line(), error.keyText(), error.problem());
    }
    // Makes sense only after the control has read its bag: a key it did not ask for, and that is
    // not one of the host's own, is an error. A control class must therefore read each key its
    // blocks may hold.
    if (const auto unread = bag.firstUnread(OwnKeys))
        planned.block->fail(unread->line, unread->key, "not a property of a " + planned.kind->name);
}

const ControlHost::Kind* ControlHost::registered(std::string_view kind) const
{
    const auto found =
        std::find_if(m_kinds.begin(), m_kinds.end(), [&](const Kind& k) { return sameIdentifier(k.name, kind); });
    return found == m_kinds.end() ? nullptr : &*found;
}

bool ControlHost::hasKind(std::string_view kind) const { return registered(kind) != nullptr; }

HostedControl& ControlHost::create(
    ControlWindows& form, std::string_view kind, const std::string& name, raster::Rect bounds)
{
    const Kind* found = registered(kind);
    if (!found)
        throw DesignError(m_designName, 0, {}, "no control kind \"" + std::string(kind) + "\" is registered");
    m_form = &form;
    const int tabIndex = form.nextTabIndex();
    // Stored before the initialise notification, so a handler that looks the control up in the
    // host finds it.
    m_controls.push_back(makeControl(form, *found, name, -1, bounds, tabIndex));
    HostedControl& control = *m_controls.back();
    form.addToTabOrder(*control.window(), tabIndex);
    form.linkTabOrder();
    // Takes the place of the load notification, as there is no bag to read.
    control.notify([](control::UserControl& c) { c.initProperties(); });
    return control;
}

std::vector<HostedControl*> ControlHost::tabOrder() const
{
    std::vector<HostedControl*> order;
    // Nothing has been loaded or created yet.
    if (!m_form)
        return order;
    for (const SiteWindow* window : m_form->tabOrder()) {
        // Matched by window, so a window this host does not own is passed over, as is a control
        // whose window has gone.
        const auto hosted = std::find_if(m_controls.begin(), m_controls.end(),
            [window](const auto& control) { return control->window() == window; });
        if (hosted != m_controls.end())
            order.push_back(hosted->get());
    }
    return order;
}

int ControlHost::tabIndex(const HostedControl& control) const
{
    const auto at = m_tabIndexes.find(&control);
    return at == m_tabIndexes.end() ? -1 : at->second;
}

HostedControl& ControlHost::hosted(std::string_view name, int index) const
{
    for (const auto& control : m_controls) {
        // The index must match exactly: the default of -1 does not find an element of a control
        // array.
        if (control->index() == index && sameIdentifier(control->name(), name))
            return *control;
    }
    noSuchControl(name, index);
}

void ControlHost::noSuchControl(std::string_view name, int index) const
{
    // Also raised by control() when the control exists but is of another class than the one asked
    // for.
    throw DesignError(m_designName, 0, {}, "the form has no control " + indexedName(name, index));
}

void ControlHost::setPropertyChangedHandler(std::function<void(HostedControl&, std::string_view)> handler)
{
    m_propertyChanged = std::move(handler);
}

DesignNode ControlHost::save(HostedControl& control) const
{
    // Throws std::out_of_range for a control this host did not make.
    const std::string& kind = m_kindNames.at(&control);
    DesignNode block(m_designName, 0, kind, control.name());
    // The form may have destroyed the window already; the block then has no place or size.
    if (const SiteWindow* window = control.window()) {
        const raster::Rect g = window->bounds();
        const auto width = static_cast<std::int32_t>(g.width());
        const auto height = static_cast<std::int32_t>(g.height());
        block.addProperty("Left", integerValue(raster::pixelsToTwips(g.left)));
        block.addProperty("Top", integerValue(raster::pixelsToTwips(g.top)));
        block.addProperty("Width", integerValue(raster::pixelsToTwips(width)));
        block.addProperty("Height", integerValue(raster::pixelsToTwips(height)));
        // The extent repeats the size in the runtime's unit; on loading, Width and Height win over
        // it.
        block.addProperty("_ExtentX", integerValue(std::lround(width * raster::HundredthsMmPerPixel)));
        block.addProperty("_ExtentY", integerValue(std::lround(height * raster::HundredthsMmPerPixel)));
    }
    const int tab = tabIndex(control);
    if (tab >= 0)
        block.addProperty("TabIndex", integerValue(tab));
    if (control.index() >= 0)
        block.addProperty("Index", integerValue(control.index()));
    DesignPropertyBag bag(m_designName, m_codec);
    control.notify([&](control::UserControl& c) { c.writeProperties(bag); });
    // The bag yields a block of its own, whose properties and child blocks are appended after the
    // host's keys.
    const DesignNode written = bag.written(kind, control.name());
    for (const DesignNode::Property& p : written.properties())
        block.addProperty(p.key, p.value);
    for (const DesignNode& child : written.children())
        block.addChild(child);
    return block;
}

} // namespace forms::host
