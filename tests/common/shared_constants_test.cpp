/*
 * Pins the exact texts of shared names and resource paths, so that changing a constant fails here
 * until the expected text is changed with it.
 */
#include "shared_constants.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(SharedConstants, ProjectMembersAndExtension)
{
    const std::pair<std::string, const char*> table[] = {
        {tomodocFileName, "tomodoc.xml"},       {gridFileName, "grid.xml"},
        {tracesFileName, "traces.xml"},         {palettesFileName, "palettes.xml"},
        {refractionFileName, "refraction.xml"}, {boreholesFileName, "boreholes.xml"},
        {layoutFileName, "layout.xml"},         {projectFileExtension, ".vexa"},
    };
    // The left side is a std::string, so the comparison is by content, not by pointer.
    for (const auto& [value, expected] : table)
        EXPECT_EQ(value, expected);
}

TEST(SharedConstants, ResourcePathsAndPlaceholders)
{
    EXPECT_EQ(onsetPickerModelPath, ":/models/onset_picker_v2");
    EXPECT_EQ(onsetPickerMetaPath, ":/models/onset_picker_v2_meta");
    EXPECT_EQ(tomoFilterModelPath, ":/models/tomo_filter_unet_m35");
    EXPECT_EQ(addIconPath, ":/icons/add_icon.ico");
    EXPECT_EQ(deleteIconPath, ":/icons/delete_icon.ico");
    EXPECT_EQ(colorIconPath, ":/icons/color-icon2.jpg");
    // Length and line count stand for the whole text: one line break splits it in two, and an edit
    // that alters the length needs a new number here.
    EXPECT_EQ(layoutPlaceholdersText.size(), 104);
    EXPECT_EQ(layoutPlaceholdersText.split('\n').size(), 2);
    EXPECT_TRUE(layoutPlaceholdersText.startsWith("${project.title}  ${project.file}"));
}
