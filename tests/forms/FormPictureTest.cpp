#include "backends/qt/widgets/Form.h"
#include "platform/design/DesignError.h"
#include "platform/design/DesignReader.h"
#include "tests/support/QtForms.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// 8 x 8 blocks of flat colours, so that every pixel inside a block keeps its
// colour however the picture is scaled by a whole factor.
QRgb blockColour(int x, int y) { return qRgb((x / 8) * 40, (y / 8) * 40, 90); }

class FormPictureTest : public ::testing::Test {
protected:
    QString writePicture(QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, blockColour(x, y));
        }
        const QString path = m_dir.filePath(QStringLiteral("picture%1.png").arg(size.width()));
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    // A form of 40 x 32 pixels (600 x 480 twips) with a grey back colour.
    std::unique_ptr<forms::Form> makeForm(const QString& keys, double scale)
    {
        const QString design =
            QStringLiteral("Begin Form Form1\n Width = 600\n Height = 480\n BackColor = 0x00808080\n %1\nEnd\n")
                .arg(keys);
        auto form = std::make_unique<forms::Form>(forms::DesignReader::read(design.toStdString(), "test.form"), scale);
        form->flushChanges();
        return form;
    }

    QTemporaryDir m_dir;
};

TEST_F(FormPictureTest, PictureIsDrawnUnscaledFromTheTopLeftAndClipped)
{
    auto form = makeForm(QStringLiteral("Picture = \"%1\"").arg(writePicture(QSize(64, 48))), 1);
    const QImage frame = test_support::frameOf(*form);
    ASSERT_EQ(frame.size(), QSize(40, 32));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(frame.pixel(x, y) | 0xFF000000u, blockColour(x, y)) << x << "," << y;
    }
}

TEST_F(FormPictureTest, SmallerPictureLeavesTheBackColourAroundIt)
{
    auto form = makeForm(QStringLiteral("Picture = \"%1\"").arg(writePicture(QSize(16, 24))), 1);
    const QImage frame = test_support::frameOf(*form);
    EXPECT_EQ(frame.pixel(15, 23) | 0xFF000000u, blockColour(15, 23));
    EXPECT_EQ(frame.pixel(16, 0) | 0xFF000000u, qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(frame.pixel(0, 24) | 0xFF000000u, qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(frame.pixel(39, 31) | 0xFF000000u, qRgb(0x80, 0x80, 0x80));
}

// On a display of twice the density each picture pixel covers 2 x 2 device
// pixels, so the window shows the same part of the picture at the same size.
TEST_F(FormPictureTest, PictureKeepsItsSizeOnTheDeskAtTwiceTheDensity)
{
    auto form = makeForm(QStringLiteral("Picture = \"%1\"").arg(writePicture(QSize(64, 48))), 2);
    const QImage frame = test_support::frameOf(*form);
    ASSERT_EQ(frame.size(), QSize(80, 64));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The middle of each block, away from where scaling blends neighbours.
            if (x % 8 < 2 || x % 8 > 5 || y % 8 < 2 || y % 8 > 5)
                continue;
            ASSERT_EQ(frame.pixel(2 * x, 2 * y) | 0xFF000000u, blockColour(x, y)) << x << "," << y;
        }
    }
}

TEST_F(FormPictureTest, IconHoldsEverySizeOfItsFile)
{
    auto form =
        makeForm(QStringLiteral("Icon = \"%1/pictures/icon.ico\"").arg(QStringLiteral(QUILLOMET_ASSETS_DIR)), 1);
    QList<int> sizes;
    for (QSize size : form->windowIcon().availableSizes())
        sizes.append(size.width());
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (QList<int>{16, 32, 48}));
}

TEST_F(FormPictureTest, UnreadablePicturesNameTheKey)
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.jpg"));
    for (const QString& key : {QStringLiteral("Picture"), QStringLiteral("Icon")}) {
        SCOPED_TRACE(key.toStdString());
        try {
            makeForm(QStringLiteral("%1 = \"%2\"").arg(key, missing), 1);
            ADD_FAILURE() << "built";
        } catch (const forms::DesignError& error) {
            EXPECT_EQ(error.key(), key.toStdString());
            EXPECT_EQ(error.line(), 5);
            EXPECT_NE(error.problem().find(missing.toStdString()), std::string::npos) << error.problem();
        }
    }
}

} // namespace
