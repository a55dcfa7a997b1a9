// Lines drawn over the coloured section (rays, contour lines, the refraction
// line) must show along their whole length on screen, never hidden by the
// cells they lie on.
#include "refraction_data.h"
#include "section_fixture.h"
#include "vtkviewer.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

// Pixel of a world point in a picture of the renderer's whole window.
QPoint pixelOf(vtkRenderer* renderer, const QImage& image, double x, double y)
{
    renderer->SetWorldPoint(x, y, 0.0, 1.0);
    renderer->WorldToDisplay();
    double d[3];
    renderer->GetDisplayPoint(d);
    const int* size = renderer->GetRenderWindow()->GetSize();
    const double sx = double(image.width()) / size[0], sy = double(image.height()) / size[1];
    return QPoint(int(std::lround(d[0] * sx)), int(std::lround((size[1] - 1 - d[1]) * sy)));
}

// Share of the sample points x0, x0 + step, ... x1 at which a pixel of the
// overlay lies within `reach` pixels above or below the line's height y(x).
double shareShown(vtkRenderer* renderer, const QImage& image, double x0, double x1, double step,
                  const std::function<double(double)>& y, const std::function<bool(const QColor&)>& overlay,
                  int reach = 2)
{
    int samples = 0, shown = 0;
    for (double x = x0; x <= x1 + 1e-9; x += step) {
        const QPoint p = pixelOf(renderer, image, x, y(x));
        ++samples;
        for (int dy = -reach; dy <= reach; ++dy) {
            const int row = p.y() + dy;
            if (row >= 0 && row < image.height() && p.x() >= 0 && p.x() < image.width() &&
                overlay(image.pixelColor(p.x(), row))) {
                ++shown;
                break;
            }
        }
    }
    return samples ? double(shown) / samples : 0.0;
}

bool greyRay(const QColor& c)
{
    // Rays are (100, 100, 104); the section's colours run from red to blue.
    return std::abs(c.red() - c.green()) < 25 && std::abs(c.green() - c.blue()) < 25 && c.red() < 170;
}

bool darkOrGreen(const QColor& c)
{
    const bool dark = std::max({c.red(), c.green(), c.blue()}) < 70;
    const bool green = c.green() > 150 && c.red() < 100 && c.blue() < 100;
    return dark || green;
}

bool green(const QColor& c) { return c.green() > 140 && c.red() < 90 && c.blue() < 90; }

class OverlayVisibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        doc = sectiontest::twoLayerDocument(10, 20);
        // A ray straight across at a depth of 2.5 m, through the red layer.
        std::map<double, int> across;
        for (const GridNode& n : doc->g->nodes)
            if (std::abs(n.z - 2.5) < 1e-6)
                across[n.x] = n.index;
        ASSERT_GE(across.size(), 10u);
        std::vector<int> ray;
        for (const auto& [x, index] : across)
            ray.push_back(index);
        doc->rays.push_back(ray);

        refraction.phnt_A.resize(1);
        refraction.refractData.cData.resize(1);
        for (int i = 1; i <= 19; ++i) {
            refraction.phnt_A[0].pos.push_back({double(i), 0.0});
            refraction.refractData.cData[0].z.push_back(7.5);
        }

        viewer = std::make_unique<vtkViewer>();
        viewer->resize(600, 400);
        viewer->setTomoDoc(doc.get());
        viewer->setPalette(sectiontest::redToBluePalette());
        viewer->showGeophones = false;
        viewer->refractionData = &refraction;
        viewer->setRefractionLineColor(0, 200, 0);
        viewer->setRefractionLineWidth(2);
        viewer->contourColor[0] = 0.0;
        viewer->contourColor[1] = 0.8;
        viewer->contourColor[2] = 0.0;
        viewer->contourLabelEveryN = 0;
        viewer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
        viewer->buildAllValues();
        viewer->contourFilter =
            makeContourFilter(viewer->getGrid(), sectionArrayName(SectionArray::Velocity), {}, 4);
    }

    QImage shown(int mode)
    {
        viewer->showProfile(mode);
        return viewer->grabFramebuffer();
    }

    std::unique_ptr<TomoDocument> doc;
    refractionDataStructure refraction;
    std::unique_ptr<vtkViewer> viewer;
};

} // namespace

TEST_F(OverlayVisibility, LinesOverTheCellsShowAlongTheirWholeLength)
{
    struct Case {
        const char* name;
        int mode;
        bool refractionOn;
        double y; // world height of the line
        double yTolerance;
        std::function<bool(const QColor&)> overlay;
    } cases[] = {
        {"rays over velocity", 4, false, -2.5, 0.0, greyRay},
        {"rays over the vertical gradient", 9, false, -2.5, 0.0, greyRay},
        // The contour levels between the layers lie between the cell centres at 4.5 and 5.5 m.
        {"contour lines", 2, false, -5.0, 0.5, darkOrGreen},
        {"refraction line", 5, true, -7.5, 0.0, green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewer->showRefraction = c.refractionOn;
        const QImage image = shown(c.mode);
        ASSERT_FALSE(image.isNull());
        vtkRenderer* r = viewer->getRenderer();
        // Reach: the tolerance band in pixels plus two for the line's width.
        const int reach = 2 + int(std::ceil(std::abs(pixelOf(r, image, 0, 0).y() -
                                                     pixelOf(r, image, 0, c.yTolerance).y())));
        const double share = shareShown(r, image, 2.0, 17.0, 0.25, [&](double) { return c.y; }, c.overlay, reach);
        EXPECT_GE(share, 0.95);
        // The same line in a picture taken with the view's camera.
        const QImage grabbed = viewer->grabSection(viewer->size());
        ASSERT_EQ(grabbed.size(), image.size());
        EXPECT_GE(shareShown(r, grabbed, 2.0, 17.0, 0.25, [&](double) { return c.y; }, c.overlay, reach), 0.95);
    }
}

TEST_F(OverlayVisibility, TheCellsAroundTheLinesKeepTheirColours)
{
    // The lines are drawn over the section, not instead of it: a little
    // away from the ray the red layer shows.
    const QImage image = shown(4);
    vtkRenderer* r = viewer->getRenderer();
    const auto red = [](const QColor& c) { return c.red() > 200 && c.blue() < 60 && c.green() < 60; };
    EXPECT_GE(shareShown(r, image, 2.0, 17.0, 0.5, [](double) { return -1.5; }, red, 0), 0.95);
    EXPECT_LT(shareShown(r, image, 2.0, 17.0, 0.5, [](double) { return -1.5; }, greyRay, 0), 0.05);
}

TEST_F(OverlayVisibility, EnlargedScreenshotsWidenTheLinesWithTheTexts)
{
    shown(4);
    vtkRenderer* r = viewer->getRenderer();
    std::map<int, int> thickness;
    for (int scale : {1, 3}) {
        const QImage image = viewer->screenshot(scale);
        ASSERT_EQ(image.size(), viewer->size() * scale);
        const QPoint at = pixelOf(r, image, 10.0, -2.5);
        int rows = 0;
        for (int dy = -8 * scale; dy <= 8 * scale; ++dy) {
            const int y = at.y() + dy;
            rows += y >= 0 && y < image.height() && greyRay(image.pixelColor(at.x(), y));
        }
        thickness[scale] = rows;
    }
    EXPECT_GE(thickness[1], 1);
    EXPECT_GE(thickness[3], 2 * thickness[1]) << thickness[1] << " -> " << thickness[3];
}
