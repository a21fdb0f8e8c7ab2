/*
 * Creates the controls of a form from its design, keeps them in order and writes them back.
 * addKind must register the factories first; load then plans and checks all control blocks, makes
 * the controls, and only then lets each read its properties, while create adds a single control
 * with initial properties instead. Both go through makeControl, which records the kind and tab
 * index that save and applyTabOrder look up later. m_controls owns the controls in the order of
 * the design, and m_tabOrder points to the same controls in tab order.
 */
#include "platform/forms/host/UserControlHost.h"

#include "platform/forms/DesignError.h"
#include "platform/forms/FontBlock.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Runtime.h"
#include "platform/forms/host/DesignBagError.h"
#include "platform/forms/host/DesignPropertyBag.h"
#include "platform/forms/host/DesignText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace forms::host {

namespace {

constexpr int MaxTwips = 1'000'000;
constexpr int DefaultWidthTwips = 1215;
constexpr int DefaultHeightTwips = 495;
// An inch is 2540 hundredths of a millimetre. At 96 pixels per inch a pixel is about 26.46 of
// them, or 1440 / 96 = 15 twips.
constexpr double HundredthsMmPerPixel = 2540.0 / PixelsPerInchAtScale1;
constexpr int TwipsPerPixel = TwipsPerInch / PixelsPerInchAtScale1;

// The host's own keys in a control block; the rest is the control's bag.
constexpr std::initializer_list<QStringView> OwnKeys = {
    u"Left", u"Top", u"Width", u"Height", u"TabIndex", u"Index", u"_ExtentX", u"_ExtentY"};

// At 96 pixels per inch an extent of 2143 gives 2143 / 26.46, rounded to 81 pixels, the same as a
// width of 1215 twips.
int extentToPixels(const DesignNode& block, QStringView key)
{
    return roundHalfEven(block.intInRange(key, 0, 1, 100 * MaxTwips) / HundredthsMmPerPixel);
}

// A negative index means the control has none: "Knob" stays as it is, while index 2 gives
// "Knob(2)".
QString displayName(const QString& name, int index)
{
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

} // namespace

UserControlHost::UserControlHost()
    : UserControlHost(Options{})
{
}

UserControlHost::UserControlHost(Options options)
    : m_options(std::move(options))
    , m_pointer(m_options.pointer ? m_options.pointer : PointerSource::shared())
    , m_clock(TimerInterval, *m_pointer)
    , m_ambientFont(std::make_shared<text::Font>())
{
    // Pictures named in a design are looked for beside the program unless the options name another
    // folder.
    if (m_options.pictureFolder.isEmpty())
        m_options.pictureFolder = Runtime::programFolder();
}

UserControlHost::~UserControlHost()
{
    // All controls are told to terminate while every one of them still exists. They are then
    // destroyed here, not with the members, because they hold references to the clock, the focus
    // and the pointer source, which must still be alive.
    for (const auto& control : m_controls)
        control->notify([](control::UserControl& c) { c.terminate(); });
    m_tabOrder.clear();
    m_controls.clear();
    if (m_watched)
        m_pointer->unwatch(m_watched);
}

void UserControlHost::addKind(const QString& kind, Factory factory)
{
    m_kinds.push_back(Kind{kind, std::move(factory)});
}

const UserControlHost::Kind* UserControlHost::kindOf(const DesignNode& block) const
{
    // Kinds are tried in the order they were added, so the first of two with the same name wins.
    for (const Kind& kind : m_kinds) {
        if (block.isKind(kind.name))
            return &kind;
    }
    return nullptr;
}

// Copies the design without what this host handles itself: the blocks of registered kinds and the
// form's Font. It depends on the kinds known at the time, so a control kind added later would
// still be in the copy.
DesignNode UserControlHost::formDesign(const DesignNode& design) const
{
    DesignNode form(design.design(), design.line(), design.kind(), design.name());
    for (const DesignNode::Property& p : design.properties())
        form.addProperty(p.key, p.value);
    for (const DesignNode& child : design.children()) {
        if (!kindOf(child) && !child.isKind(u"Font"))
            form.addChild(child);
    }
    return form;
}

// One top-level window is followed at a time; a form in another window replaces the earlier one.
void UserControlHost::watch(QWidget& form)
{
    QWidget* top = form.window();
    if (m_watched == top)
        return;
    if (m_watched)
        m_pointer->unwatch(m_watched);
    m_watched = top;
    m_pointer->watch(top);
}

std::unique_ptr<HostedControl> UserControlHost::makeControl(
    QWidget& form, const Kind& kind, const QString& name, int index, const QRect& geometry, int tabIndex)
{
    HostedControl::Ambient ambient{displayName(name, index).toStdU16String(), m_ambientFont, m_options.userMode};
    auto control =
        std::make_unique<HostedControl>(name, index, form, geometry, std::move(ambient), m_clock, *m_pointer, m_focus);
    // The factory is given the hosting object, so that has to exist before the control it will
    // hold.
    control->setControl(kind.factory(*control));
    HostedControl* raw = control.get();
    // The handler is looked up at each change, so one set after the controls were made still hears
    // of them. The raw pointer stays valid because the control itself holds this function.
    control->setPropertyChangedHandler([this, raw](std::string_view property) {
        if (m_propertyChanged)
            m_propertyChanged(*raw, property);
    });
    m_kindNames[raw] = kind.name;
    m_tabIndexes[raw] = tabIndex;
    return control;
}

// Adds to the controls already present, so names and tab indexes are checked against those as well
// as within the design. Errors in the host's own keys are thrown before any control is made;
// errors in a control's properties come after all of them exist. Nothing already made is undone in
// that case.
void UserControlHost::load(QWidget& form, const DesignNode& design)
{
    m_designName = design.design();
    if (const DesignNode* font = design.child(u"Font"))
        m_ambientFont = std::make_shared<text::Font>(fontFromBlock(*font));
    watch(form);

    struct Planned {
        const DesignNode* block;
        const Kind* kind;
        int index;
        int tabIndex;
        QRect geometry;
        HostedControl* control = nullptr;
    };
    std::vector<Planned> planned;
    for (const DesignNode& block : design.children()) {
        const Kind* kind = kindOf(block);
        if (!kind)
            continue;
        const int index = block.intInRange(u"Index", -1, 0, 32767);
        // Controls may share a name only if both have an index and the indexes differ: Knob(1) and
        // Knob(2) go together, but Knob without an index clashes with either. Case does not
        // matter.
        const auto sameName = [&](const QString& name, int otherIndex) {
            return name.compare(block.name(), Qt::CaseInsensitive) == 0 &&
                (otherIndex < 0 || index < 0 || otherIndex == index);
        };
        for (const auto& other : m_controls) {
            if (sameName(other->name(), other->index()))
                block.fail(block.line(), QString(),
                    QStringLiteral("a second control \"%1\"").arg(displayName(block.name(), index)));
        }
        for (const Planned& other : planned) {
            if (sameName(other.block->name(), other.index))
                block.fail(block.line(), QString(),
                    QStringLiteral("a second control \"%1\"").arg(displayName(block.name(), index)));
        }
        const int tabIndex = block.intInRange(u"TabIndex", -1, 0, 32767);
        if (tabIndex >= 0) {
            const auto clash = [&](const QString& name) {
                // The property is sure to be there: the fallback is -1, so an index of 0 or more
                // was stored.
                block.fail(block.find(u"TabIndex")->line, QStringLiteral("TabIndex"),
                    QStringLiteral("%1 is also the tab index of \"%2\"").arg(tabIndex).arg(name));
            };
            for (const auto& [other, otherIndex] : m_tabIndexes) {
                if (otherIndex == tabIndex)
                    clash(other->name());
            }
            for (const Planned& other : planned) {
                if (other.tabIndex == tabIndex)
                    clash(other.block->name());
            }
        }
        // Width wins over _ExtentX, which counts only when Width is absent; with neither, the
        // default width applies. Height works the same way. A tiny value can round to 0 pixels, so
        // the geometry below uses at least 1.
        const int width = block.has(u"Width") || !block.has(u"_ExtentX")
            ? twipsToPixels(block.intInRange(u"Width", DefaultWidthTwips, 1, MaxTwips), 1)
            : extentToPixels(block, u"_ExtentX");
        const int height = block.has(u"Height") || !block.has(u"_ExtentY")
            ? twipsToPixels(block.intInRange(u"Height", DefaultHeightTwips, 1, MaxTwips), 1)
            : extentToPixels(block, u"_ExtentY");
        const QRect geometry(twipsToPixels(block.intInRange(u"Left", 0, -MaxTwips, MaxTwips), 1),
            twipsToPixels(block.intInRange(u"Top", 0, -MaxTwips, MaxTwips), 1), std::max(1, width),
            std::max(1, height));
        planned.push_back(Planned{&block, kind, index, tabIndex, geometry});
    }

    // Qt's focus chain is the order in which a form's children are made: the
    // windows are made in tab order (controls without a tab index last, in the
    // order of the design), so the chain is the tab order from its start, and
    // then stacked in the order of the design, later blocks above earlier ones.
    std::vector<Planned*> creation;
    // These pointers lead into planned, which must not grow from here on.
    for (Planned& p : planned)
        creation.push_back(&p);
    std::stable_sort(creation.begin(), creation.end(), [](const Planned* a, const Planned* b) {
        const auto key = [](const Planned* p) {
            return p->tabIndex < 0 ? std::numeric_limits<int>::max() : p->tabIndex;
        };
        return key(a) < key(b);
    });
    std::vector<std::unique_ptr<HostedControl>> made(planned.size());
    // The controls are made in tab order, but each goes to its block's place: the distance from
    // the start of planned is its position in the design. The loop below can then raise and store
    // them in that order.
    for (Planned* p : creation)
        made[static_cast<std::size_t>(p - planned.data())] =
            makeControl(form, *p->kind, p->block->name(), p->index, p->geometry, p->tabIndex);
    for (std::size_t i = 0; i < planned.size(); ++i) {
        planned[i].control = made[i].get();
        if (made[i]->window())
            made[i]->window()->raise();
        m_controls.push_back(std::move(made[i]));
    }
    applyTabOrder();

    // By now all controls are in place and in tab order, so one that looks at its neighbours while
    // reading finds them.
    for (const Planned& p : planned) {
        DesignPropertyBag bag(*p.block, m_options.pictureFolder);
        try {
            p.control->notify([&](control::UserControl& c) { c.readProperties(bag); });
        } catch (const DesignBagError& error) {
            throw DesignError(error.design(), error.line(), error.keyText(), error.problem());
        }
        // A misspelt key would otherwise go unnoticed and leave the property at its default. The
        // host's own keys are excepted, since the control does not ask for them.
        if (const auto unread = bag.firstUnread(OwnKeys))
            p.block->fail(unread->line, unread->key, QStringLiteral("not a property of a %1").arg(p.kind->name));
    }
    if (!m_tabOrder.empty() && m_tabOrder.front()->window())
        m_tabOrder.front()->window()->setFocus(Qt::OtherFocusReason);
}

// Makes a control without a design block: it has no index, goes last among those with a tab index,
// and starts from initProperties. With tab indexes 0 and 4 taken it gets 5. An unknown kind throws
// before anything is changed.
HostedControl& UserControlHost::create(QWidget& form, const QString& kind, const QString& name, const QRect& geometry)
{
    const auto found = std::find_if(
        m_kinds.begin(), m_kinds.end(), [&](const Kind& k) { return k.name.compare(kind, Qt::CaseInsensitive) == 0; });
    if (found == m_kinds.end())
        throw DesignError(m_designName, 0, QString(), QStringLiteral("no control kind \"%1\" is registered").arg(kind));
    watch(form);
    int tabIndex = 0;
    for (const auto& [other, otherIndex] : m_tabIndexes)
        tabIndex = std::max(tabIndex, otherIndex + 1);
    m_controls.push_back(makeControl(form, *found, name, -1, geometry, tabIndex));
    HostedControl& control = *m_controls.back();
    control.notify([](control::UserControl& c) { c.initProperties(); });
    applyTabOrder();
    return control;
}

// Rebuilt from scratch after controls are added. The sort is stable, so controls without a tab
// index, which share the largest key, keep the order of m_controls.
void UserControlHost::applyTabOrder()
{
    m_tabOrder.clear();
    for (const auto& control : m_controls)
        m_tabOrder.push_back(control.get());
    // Controls without a tab index follow the others in the order of the design.
    std::stable_sort(m_tabOrder.begin(), m_tabOrder.end(), [this](const HostedControl* a, const HostedControl* b) {
        const auto key = [this](const HostedControl* c) {
            const int index = m_tabIndexes.at(c);
            return index < 0 ? std::numeric_limits<int>::max() : index;
        };
        return key(a) < key(b);
    });
}

// Gives -1 both for a control without a tab index and for one this host did not make.
int UserControlHost::tabIndex(const HostedControl& control) const
{
    const auto at = m_tabIndexes.find(&control);
    return at == m_tabIndexes.end() ? -1 : at->second;
}

HostedControl& UserControlHost::hosted(QStringView name, int index) const
{
    for (const auto& control : m_controls) {
        // The index has to match exactly: -1 finds only a control without an index, not the first
        // of several that share a name.
        if (control->index() == index && control->name().compare(name, Qt::CaseInsensitive) == 0)
            return *control;
    }
    noSuchControl(name, index);
}

void UserControlHost::noSuchControl(QStringView name, int index) const
{
    throw DesignError(m_designName, 0, QString(),
        QStringLiteral("the form has no control %1").arg(displayName(name.toString(), index)));
}

void UserControlHost::setPropertyChangedHandler(std::function<void(HostedControl&, std::string_view)> handler)
{
    m_propertyChanged = std::move(handler);
}

// Builds the control's block with the host's keys first and the control's own properties after
// them. The control must have been made by this host, or the lookup of its kind throws. A control
// without a window gets no position or size.
DesignNode UserControlHost::save(HostedControl& control) const
{
    const QString kind = m_kindNames.at(&control);
    DesignNode block(m_designName, 0, kind, control.name());
    if (const ControlWindow* window = control.window()) {
        const QRect g = window->geometry();
        block.addProperty(QStringLiteral("Left"), integerValue(g.x() * TwipsPerPixel));
        block.addProperty(QStringLiteral("Top"), integerValue(g.y() * TwipsPerPixel));
        block.addProperty(QStringLiteral("Width"), integerValue(g.width() * TwipsPerPixel));
        block.addProperty(QStringLiteral("Height"), integerValue(g.height() * TwipsPerPixel));
        // The size is written in both units: at 96 pixels per inch a width of 81 pixels gives
        // Width 1215 and _ExtentX 2143.
        block.addProperty(QStringLiteral("_ExtentX"), integerValue(std::lround(g.width() * HundredthsMmPerPixel)));
        block.addProperty(QStringLiteral("_ExtentY"), integerValue(std::lround(g.height() * HundredthsMmPerPixel)));
    }
    const int tab = tabIndex(control);
    // Left out when negative, as load accepts only 0 and above for a stored TabIndex or Index and
    // takes an absent one as none.
    if (tab >= 0)
        block.addProperty(QStringLiteral("TabIndex"), integerValue(tab));
    if (control.index() >= 0)
        block.addProperty(QStringLiteral("Index"), integerValue(control.index()));
    // The control writes into a bag without a block, and what it gathered is then copied over,
    // since written returns a block of its own.
    DesignPropertyBag bag(m_designName);
    control.notify([&](control::UserControl& c) { c.writeProperties(bag); });
    const DesignNode written = bag.written(kind, control.name());
    for (const DesignNode::Property& p : written.properties())
        block.addProperty(p.key, p.value);
    for (const DesignNode& child : written.children())
        block.addChild(child);
    return block;
}

} // namespace forms::host
