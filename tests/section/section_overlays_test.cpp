// Overlay builders on a bare renderer: refraction line runs, symbols and rays.
#include "grid.h"
#include "refraction_data.h"
#include "section_fixture.h"
#include "section_scene.h"

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

namespace {

// The polydata of every actor the renderer holds, in order.
std::vector<vtkPolyData*> actorData(vtkRenderer* renderer)
{
    std::vector<vtkPolyData*> out;
    vtkActorCollection* actors = renderer->GetActors();
    // The collection keeps its own cursor, which GetNextActor advances, so it must be reset here
    // or the loop could start where an earlier traversal stopped.
    actors->InitTraversal();
    while (vtkActor* a = actors->GetNextActor())
        out.push_back(vtkPolyData::SafeDownCast(a->GetMapper()->GetInput()));
    return out;
}

// The renderer has no window and nothing is rendered: the tests check the geometry of the actors
// the scene adds, not pixels.
class Overlays : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = sectiontest::twoLayerDocument(); // 20 x 10 cells of 1 m: bottom of the model at 9.5 m
        // The scene gets a raw pointer to the document, so tests can still set geophones, shots or
        // rays on doc afterwards and the add calls pick them up.
        scene.setTomoDoc(doc.get());
        scene.buildAllValues();
    }
    // Declared before scene, so it is destroyed after it and the scene's pointer does not outlive
    // the document.
    std::unique_ptr<TomoDocument> doc;
    SectionScene scene;
    vtkNew<vtkRenderer> renderer;
};

TEST_F(Overlays, RefractionLineSplitsAtZeroDepthAndSkipsPointsBelowTheModel)
{
    refractionDataStructure refraction;
    refraction.phnt_A.resize(1);
    for (int i = 1; i <= 6; ++i)
        refraction.phnt_A[0].pos.push_back({double(i), 0.0});
    // One entry more than phnt_A; the second has no depths and must not add an actor.
    refraction.refractData.cData.resize(2);
    // Depths pair by index with x 1 to 6. The 0 at x 3 ends the first run, while 12 at x 5 exceeds
    // 9.5 and is dropped without a break, leaving points at x 1, 2, 4 and 6.
    refraction.refractData.cData[0].z = {2, 3, 0, 2, 12, 3};
    scene.refractionData = &refraction;
    scene.setRefractionLineWidth(3);
    scene.setRefractionLineColor(10, 20, 30);
    scene.addRefractionLine(renderer);
    const auto data = actorData(renderer);
    ASSERT_EQ(data.size(), 1u);
    vtkPolyData* line = data[0];
    EXPECT_EQ(line->GetNumberOfLines(), 2); // x 1-2, then x 4-6 without x 5 (below the model)
    ASSERT_EQ(line->GetNumberOfPoints(), 4);
    double p[3];
    line->GetPoint(1, p);
    EXPECT_DOUBLE_EQ(p[0], 2.0);
    EXPECT_DOUBLE_EQ(p[1], -3.0);
    line->GetPoint(3, p);
    EXPECT_DOUBLE_EQ(p[0], 6.0);
    EXPECT_DOUBLE_EQ(p[1], -3.0);
    vtkActor* actor = renderer->GetActors()->GetLastActor();
    EXPECT_EQ(actor->GetProperty()->GetLineWidth(), 3.0f);

    // No record, or a record without depths: nothing.
    vtkNew<vtkRenderer> other;
    scene.refractionData = nullptr;
    scene.addRefractionLine(other);
    EXPECT_EQ(other->GetActors()->GetNumberOfItems(), 0);
}

TEST_F(Overlays, SymbolsScaleWithTheGeophoneSize)
{
    doc->goephonesStringSet = {{{4.0, 0.0}, {8.0, 0.0}}};
    doc->ttArray.resize(1);
    doc->ttArray[0].shotPos2d = {2.0, 0.0};
    scene.geophoneScale = 2.0;
    // Geophones go in before shots, since the checks below take data[0] as geophones and data[1]
    // as shots.
    scene.addGeophones(renderer);
    scene.addShots(renderer);
    const auto data = actorData(renderer);
    ASSERT_EQ(data.size(), 2u);
    double b[6];
    data[0]->GetBounds(b);
    EXPECT_NEAR(b[0], 4.0 - 0.6, 1e-12); // 1.2 wide
    EXPECT_NEAR(b[1], 8.0 + 0.6, 1e-12);
    EXPECT_NEAR(b[2], -0.6, 1e-12);      // stem below the geophone
    EXPECT_NEAR(b[3], 0.6, 1e-12);
    EXPECT_EQ(data[0]->GetNumberOfLines(), 2);
    data[1]->GetBounds(b);
    EXPECT_NEAR(b[0], 2.0 - 0.6, 1e-12);
    EXPECT_EQ(data[1]->GetNumberOfPoints(), 7);
}

TEST_F(Overlays, RaysFollowTheirNodes)
{
    const Grid& g = *doc->g;
    doc->xOffset = 1.0;
    doc->rays = {{0, 1, 2}, {5, 6}, {}, {3, 1000000}};
    scene.addRays(renderer);
    const auto data = actorData(renderer);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]->GetNumberOfLines(), 3); // 0-1, 1-2, 5-6: the empty and the stray rays draw nothing
    double p[3];
    // Index 2 is node 2 only if segments 0-1 and 1-2 share one point for node 1.
    data[0]->GetPoint(2, p);
    EXPECT_DOUBLE_EQ(p[0], g.nodes[2].x - 1.0);
    EXPECT_DOUBLE_EQ(p[1], -g.nodes[2].z);
}

TEST(RaySegments, SharedEdgesAreDrawnOnce)
{
    // With 10 nodes, valid indices are 0 to 9. The second ray repeats 2-3 and 1-2 backwards and
    // adds only 1-4; 7-7 has no length; 9 has no valid neighbour.
    const std::vector<std::vector<int>> rays = {{0, 1, 2, 3}, {3, 2, 1, 4}, {7, 7, 8}, {-1, 9, 100}};
    EXPECT_EQ(rayDisplaySegments(rays, 10),
              (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {1, 4}, {7, 8}}));
}

TEST_F(Overlays, ContourActorRefusesOtherModes)
{
    scene.contourFilter = makeContourFilter(scene.getGrid(), sectionArrayName(SectionArray::Velocity), {}, 4);
    scene.addContourActor(renderer, 5, nullptr, true);
    // Counts view props, not just actors, so a 2D prop left behind would also fail.
    EXPECT_EQ(renderer->GetViewProps()->GetNumberOfItems(), 0);
    scene.addContourActor(renderer, 2, nullptr, true);
    EXPECT_GT(renderer->GetActors()->GetNumberOfItems(), 0);
}

} // namespace
