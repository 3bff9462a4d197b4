#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QRadioButton>
#include <memory>
#include <string>

#include "app/ColorButton.h"
#include "app/DorudoZivForm.h"
#include "period/SetPeriodForm.h"
#include "platform/ScriptedInteraction.h"
#include "platform/widgets/CaptionFit.h"
#include "tests/support/SeamGuards.h"

// Both windows as the desktops users have draw them: in their default fonts every caption shows
// whole and every control keeps its place; in a dark theme what stands on a face the window
// paints itself keeps dark text, and the rest follows the theme.

namespace {

// The application's font or palette for one test, put back when it ends.
class AppFontGuard {
public:
    explicit AppFontGuard(const QFont& font) : before_(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~AppFontGuard() { QApplication::setFont(before_); }

private:
    QFont before_;
};

class AppPaletteGuard {
public:
    explicit AppPaletteGuard(const QPalette& palette) : before_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~AppPaletteGuard() { QApplication::setPalette(before_); }

private:
    QPalette before_;
};

class DesktopLook : public ::testing::Test {
protected:
    // The main window as program start shows it.
    std::unique_ptr<TRNF> ShownWindow() {
        auto window = std::make_unique<TRNF>(nullptr);
        window->FormCreate();
        window->show();
        QApplication::processEvents();
        return window;
    }

    ScriptedInteraction interaction{[](const std::string&) {}};
    InteractionGuard installed{&interaction};
    FormatSettingsGuard settings{FormatSettings::Russian()};
};

std::string Described(const CaptionRoom& caption) {
    return caption.control->objectName().toStdString() + " «" + caption.caption.toStdString() +
           "» needs " + std::to_string(caption.needed.width()) + "x" +
           std::to_string(caption.needed.height()) + ", has " +
           std::to_string(caption.room.width()) + "x" + std::to_string(caption.room.height());
}

struct DesktopFont {
    const char* family;
    int points;
    bool fitted;  // whether the main window needs a smaller size of it
};

// The default fonts of the common desktops, and the font the tests are written in.
const DesktopFont DesktopFonts[] = {
    {"DejaVu Sans", 9, false},
    {"DejaVu Sans", 10, true},
    {"Cantarell", 11, true},
    {"Noto Sans", 10, true},
};

TEST_F(DesktopLook, EveryCaptionShowsWholeInTheDesktopsFontsAndTheControlsKeepTheirPlaces) {
    for (const DesktopFont& desktop : DesktopFonts) {
        SCOPED_TRACE(std::string(desktop.family) + " " + std::to_string(desktop.points));
        const QFont font(desktop.family, desktop.points);
        ASSERT_EQ(QFontInfo(font).family(), desktop.family)
            << "the font is not installed (scripts/setup installs the desktops' fonts)";
        AppFontGuard desktopFont(font);

        const std::unique_ptr<TRNF> window = ShownWindow();
        for (const CaptionRoom& caption : MeasureCaptions(*window))
            EXPECT_TRUE(caption.fits()) << Described(caption);
        EXPECT_EQ(window->font().family(), desktop.family);
        RecordProperty(std::string(desktop.family) + " " + std::to_string(desktop.points),
                       std::to_string(window->font().pointSizeF()));
        if (desktop.fitted) {
            EXPECT_LT(window->font().pointSizeF(), QFontInfo(font).pointSizeF());
        } else {
            EXPECT_EQ(window->font().pointSizeF(), desktop.points);
        }
        EXPECT_EQ(window->LGB->geometry(), QRect(2, 2, 296, 456));
        EXPECT_EQ(window->GdxfCB->geometry(), QRect(312, 296, 207, 64));
        TSPF dialog(window.get());
        dialog.show();
        QApplication::processEvents();
        for (const CaptionRoom& caption : MeasureCaptions(dialog))
            EXPECT_TRUE(caption.fits()) << Described(caption);
    }
}

// What users of GNOME saw: the label of the first data row lost its «№» in the desktop's own
// size of its font; the shown window takes a smaller one.
TEST_F(DesktopLook, ACaptionTooWideForItsRoomIsMeasuredSo) {
    AppFontGuard gnome(QFont("Cantarell", 11));
    {
        TRNF designed(nullptr);
        bool found = false;
        for (const CaptionRoom& caption : MeasureCaptions(designed)) {
            if (caption.control != designed.Label5) continue;
            found = true;
            EXPECT_FALSE(caption.fits()) << Described(caption);
        }
        EXPECT_TRUE(found);
    }
    const std::unique_ptr<TRNF> window = ShownWindow();
    EXPECT_EQ(window->Label5->font().family(), "Cantarell");
    EXPECT_LT(window->Label5->font().pointSizeF(), 11);
    EXPECT_GE(window->Label5->font().pointSizeF(), 8);
}

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    return dark;
}

// Pixels of an image near white and near black.
struct Ink {
    int white = 0;
    int black = 0;
};

Ink InkOf(const QImage& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() > 200 && pixel.green() > 200 && pixel.blue() > 200) ++ink.white;
            if (pixel.red() < 60 && pixel.green() < 60 && pixel.blue() < 60) ++ink.black;
        }
    }
    return ink;
}

TEST_F(DesktopLook, InADarkThemeTextOnTheWindowsOwnFacesStaysDark) {
    const QPalette dark = DarkPalette();
    AppPaletteGuard theme(dark);
    const std::unique_ptr<TRNF> window = ShownWindow();
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const bool onFace = qobject_cast<QLabel*>(control) || qobject_cast<QCheckBox*>(control) ||
                            qobject_cast<QRadioButton*>(control) ||
                            qobject_cast<QGroupBox*>(control);
        if (!onFace) continue;
        SCOPED_TRACE(control->objectName().toStdString());
        const QPalette palette = control->palette();
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::WindowText), QColor(128, 128, 128));
    }
    // The menu bar stands on the face too, whatever palette a theme gives menu bars.
    EXPECT_EQ(window->MM->palette().color(QPalette::ButtonText), QColor(Qt::black));
    EXPECT_EQ(InkOf(window->MM->grab().toImage()).white, 0);
    // The edits keep the theme's own colours.
    EXPECT_EQ(window->SE->palette().color(QPalette::Text), dark.color(QPalette::Text));
    EXPECT_EQ(window->SE->palette().color(QPalette::Base), dark.color(QPalette::Base));

    // The coloured buttons: black captions, grey when disabled, and no light text on them.
    for (ColorButton* button : window->findChildren<ColorButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        const Ink ink = InkOf(button->grab().toImage());
        EXPECT_EQ(ink.white, 0);
        if (button->isEnabled()) {
            EXPECT_GT(ink.black, 20);
        }
    }
    ASSERT_FALSE(window->GdxfCB->isEnabled());
    const QImage disabled = window->GdxfCB->grab().toImage();
    int grey = 0;
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x)
            if (disabled.pixelColor(x, y).lightness() < 160) ++grey;
    EXPECT_GT(grey, 20) << "the disabled caption does not show";
}

}  // namespace
