/*
 * Puts a window over the TestModule engine. The engine runs either the actions passed in or
 * StandardTestActions owned here, and it is parented to the dialog. Each of the 26 action boxes
 * forwards its toggles to setTicked, so the engine's ticks always mirror the boxes, including
 * after select all and unselect all. Start passes the two entry texts to the engine's start: when
 * the test starts the window hides, and when it is refused the named entry gets the focus. The
 * engine's stopped signal shows the window again. load returns the loaded instance, or builds a
 * new one with the standard actions.
 */
#include "diagnostics/widgets/frmTestModule.h"

#include "platform/random.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/rainbow.h"
#include "toolkit/widgets/twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPointer<frmTestModule> g_instance;

// 26 actions at nine per column fill columns 0 to 2. Action 25 lands on row 7 of column 2, and row
// 9 holds the selection buttons.
constexpr int kActionRows = 9;

QLineEdit* entryBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedWidth(twips(1200));
    return box;
}

} // namespace

// m_engine's initializer reads m_ownActions, so m_ownActions must be initialized first; when
// actions are given, nothing is owned here.
frmTestModule::frmTestModule(TestModuleActions* actions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      FormWindow(this), m_ownActions(actions ? nullptr : std::make_unique<StandardTestActions>()),
      m_engine(new TestModule(actions ? *actions : *m_ownActions, this)),
      txtCommandFrequency(entryBox(this, "txtCommandFrequency")), txtTestDuration(entryBox(this, "txtTestDuration")) {
    setObjectName(QStringLiteral("frmTestModule"));
    setWindowTitle(QStringLiteral("Test Module"));
    setWindowIcon(QIcon(rainbowPicture()));
    setDeleteOnUnload(true);
    // The random source is seeded again each time a window is built.
    random_source::seedFromClock();

    auto* entries = new QGridLayout;
    entries->addWidget(makeLabel(this, "lblCommandFrequency", QStringLiteral("Command Frequency:")), 0, 0);
    entries->addWidget(txtCommandFrequency, 0, 1);
    entries->addWidget(makeLabel(this, "lblSeconds", QStringLiteral("seconds")), 0, 2);
    entries->addWidget(makeLabel(this, "lblTestDuration", QStringLiteral("Test Duration:")), 1, 0);
    entries->addWidget(txtTestDuration, 1, 1);
    entries->addWidget(makeLabel(this, "lblMinutes", QStringLiteral("minutes")), 1, 2);
    entries->setColumnStretch(3, 1);
    auto* together = new QVBoxLayout;
    for (auto [name, text] : {std::pair{"chkStartAll", "Start all testing together"},
                              std::pair{"chkStopAll", "Stop all testing together"}}) {
        auto* box = new QCheckBox(QString::fromLatin1(text), this);
        box->setObjectName(QString::fromLatin1(name));
        together->addWidget(box);
    }
    entries->addLayout(together, 0, 4, 2, 1);

    auto* frame = new QGroupBox(QStringLiteral("Test Parameters"), this);
    frame->setObjectName(QStringLiteral("fraTestParameters"));
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < kTestActionCount; ++i) {
        auto* box = new QCheckBox(testActionCaption(i), frame);
        box->setObjectName(QStringLiteral("chkAction(%1)").arg(i));
        grid->addWidget(box, i % kActionRows, i / kActionRows);
        // The lambda captures i, so each box updates only its own index in the engine.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { m_engine->setTicked(i, on); });
        chkAction << box;
    }
    QPushButton* select = makeButton(frame, "cmdSelect", QStringLiteral("select all"));
    QPushButton* unselect = makeButton(frame, "cmdUnselect", QStringLiteral("unselect all"));
    auto* selection = new QHBoxLayout;
    selection->addStretch();
    selection->addWidget(select);
    selection->addWidget(unselect);
    grid->addLayout(selection, kActionRows, 0, 1, 3);

    QPushButton* start = makeButton(this, "cmdStart", QStringLiteral("Start"));
    QPushButton* stop = makeButton(this, "cmdStop", QStringLiteral("Stop"));
    QPushButton* ok = makeButton(this, "cmdOK", QStringLiteral("OK"));
    QPushButton* cancel = makeButton(this, "cmdCancel", QStringLiteral("Cancel"));
    auto* hints = new QVBoxLayout;
    hints->addWidget(makeLabel(this, "lblStartHint", QStringLiteral("Press ctrl-shift-f1 to start the test.")));
    hints->addWidget(makeLabel(this, "lblStopHint", QStringLiteral("Press ctrl-shift-f2 to stop the test.")));
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(hints);
    buttons->addStretch();
    for (QPushButton* button : {start, stop, ok, cancel}) {
        button->setMinimumSize(twipsSize(1095, 375));
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(180), twips(180), twips(180), twips(180));
    layout->addLayout(entries);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    resize(twipsSize(7575, 6850).expandedTo(sizeHint()));
    // The window keeps the larger of its design size and its size hint, and cannot be resized.
    setFixedSize(size());

    connect(select, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : chkAction)
            box->setChecked(true);
    });
    connect(unselect, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : chkAction)
            box->setChecked(false);
    });
    connect(start, &QPushButton::clicked, this, &frmTestModule::cmdStart_Click);
    connect(stop, &QPushButton::clicked, this, &frmTestModule::cmdStop_Click);
    connect(cancel, &QPushButton::clicked, this, [this] { unloadForm(); });
    // Both Stop and the count-down end in stopped, which brings the hidden window back.
    connect(m_engine, &TestModule::stopped, this, &frmTestModule::showModeless);
    g_instance = this;
    loadForm();
}

frmTestModule* frmTestModule::instance() {
    // The window must both exist and still be loaded; one that has been unloaded but not yet
    // deleted counts as closed.
    return g_instance && g_instance->isLoaded() ? g_instance.data() : nullptr;
}

frmTestModule* frmTestModule::load(QWidget* parent) {
    if (frmTestModule* loaded = instance())
        return loaded;
    // Passing nullptr makes the window create and own StandardTestActions.
    return new frmTestModule(nullptr, parent);
}

void frmTestModule::showModeless() {
    show();
    raise();
    activateWindow();
}

void frmTestModule::cmdStart_Click() {
    const std::optional<StartRefusal> refused = m_engine->start(txtCommandFrequency->text(), txtTestDuration->text());
    if (!refused) {
        // The window hides while the test runs, and stopped brings it back.
        hide();
        return;
    }
    // A refusal whose focus is None, such as missing rights, leaves the focus where it is.
    if (refused->focus == StartRefusal::Entry::Frequency)
        txtCommandFrequency->setFocus();
    else if (refused->focus == StartRefusal::Entry::Duration)
        txtTestDuration->setFocus();
}

void frmTestModule::cmdStop_Click() {
    // stop emits stopped even when no test is running, so the window is shown again either way.
    m_engine->stop();
}
