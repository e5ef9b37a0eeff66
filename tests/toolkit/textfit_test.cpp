/*
 * Tests textsFit, which fails when a visible caption in a shown window lacks room for its text,
 * whether its own widget or a parent that clips it is too small, and which reports the offending
 * widget's object name. Each caption kind gets ample room first, then too little width and height,
 * then is hidden.
 */
#include "support/textfit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

const QString kText = QStringLiteral("Step 2:  Enter the database name");

QLabel* wrappedLabel(QWidget* parent) {
    auto* label = new QLabel(kText + " " + kText + " " + kText, parent);
    label->setWordWrap(true);
    return label;
}

TEST(TextsFit, EveryKindOfCaptionIsMeasuredInItsOwnRoom) {
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    } kinds[] = {
        {"label", [](QWidget* p) { return new QLabel(kText, p); }},
        {"wrapped label", wrappedLabel},
        {"button", [](QWidget* p) { return new QPushButton("&" + kText, p); }},
        {"check box", [](QWidget* p) { return new QCheckBox(kText, p); }},
        {"radio button", [](QWidget* p) { return new QRadioButton(kText, p); }},
        {"group box", [](QWidget* p) { return new QGroupBox(kText, p); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        QWidget window;
        window.setObjectName("frmProbe");
        window.resize(600, 200);
        QWidget* widget = kind.make(&window);
        widget->setObjectName("ctlProbe");
        widget->setGeometry(10, 10, 500, 120);
        window.show();
        EXPECT_TRUE(textsFit(&window));

        widget->resize(90, 120); // too narrow
        const testing::AssertionResult narrow = textsFit(&window);
        EXPECT_FALSE(narrow);
        // The failure message must name the widget by its object name so that the culprit can be
        // found.
        EXPECT_NE(std::string(narrow.message()).find("ctlProbe"), std::string::npos) << narrow.message();
        if (kind.name != std::string("group box")) { // its title stands above its frame
            widget->resize(500, 8);                  // too low
            EXPECT_FALSE(textsFit(&window));
        }

        widget->hide();
        EXPECT_TRUE(textsFit(&window)) << "a hidden widget shows no text";
    }
}

// The 500-pixel label has room for its text, but its 100-pixel frame clips it; widening the frame
// to 600 passes, and moving the label to x 450 makes it reach 950, past the frame's right edge.
TEST(TextsFit, AWidgetThatItsParentCutsFails) {
    QWidget window;
    window.resize(600, 200);
    auto* frame = new QFrame(&window);
    frame->setGeometry(0, 0, 100, 100);
    auto* label = new QLabel(kText, frame);
    label->setGeometry(0, 0, 500, 40);
    window.show();
    EXPECT_FALSE(textsFit(&window));
    frame->resize(600, 100);
    EXPECT_TRUE(textsFit(&window));
    label->move(450, 0);
    EXPECT_FALSE(textsFit(&window)) << "pushed out at the right";
}

// A window that is never shown fails even though its label has room, so a form must be shown
// before it is checked.
TEST(TextsFit, AWindowThatIsNotShownFails) {
    QWidget window;
    new QLabel(kText, &window);
    EXPECT_FALSE(textsFit(&window));
}

} // namespace
