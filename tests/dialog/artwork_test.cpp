/*
 * Loads each listed image from the resources built into the program, so that a path that is
 * misspelt or left out of them fails here instead of showing as a blank picture.
 */
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

// The resource paths the windows load their artwork from.
TEST(Artwork, EveryNamedImageIsEmbedded)
{
    const char* paths[] = {
        "://splash20270", "://icons/iconaQuovera128.png", ":/icons/new-file.png", ":/icons/save.png",
        ":/icons/open-folder-with-document.png", ":/icons/save-file-option.png", ":/icons/back.png",
        ":/icons/next.png", ":/icons/grid.png", ":/icons/isolines.png", ":/icons/pantone.png", ":/icons/pdf.png",
        ":/icons/png.png", ":/icons/odt-document-outlined-interface-symbol.png", ":/icons/screenshot.png",
        ":/icons/settings.png", ":/icons/speed.png", ":/icons/title.png", ":/icons/autopickingICO.png",
        ":/icons/Tacet_Icon.png", ":/icons/lock.png", ":/icons/unlock.png", ":/icons/zoomInOriz.png",
        ":/icons/zoomOutOriz.png", ":/icons/zoomInVert.png", ":/icons/zoomOutVert.png", ":/heatmap",
        ":/magnifier", ":/set_amplitude_win", ":/csv",
    };
    for (const char* path : paths) {
        // QImage reports a missing or undecodable image by being null, without an exception. Some
        // paths have no file extension, so the format is found from the content.
        const QImage img(QString::fromLatin1(path));
        EXPECT_FALSE(img.isNull()) << path;
    }
    EXPECT_EQ(QImage(QStringLiteral("://icons/iconaQuovera128.png")).size(), QSize(128, 128));
}
