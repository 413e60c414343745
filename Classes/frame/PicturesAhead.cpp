#include "Classes/frame/PicturesAhead.h"

#include "engine/armature/Armature.h"
#include "engine/ui/Layout.h"
#include "framework/tools/ToolTable.h"

using namespace engine;

void preparePicturesIn(const FilesRead& files) {
    // The model first: its pictures are the largest after the background.
    for (const std::string& file : files.armatures) Armature::preparePictures(file);
    for (const std::string& file : files.layouts) Layout::preparePictures(file);
    for (const std::string& table : files.toolTables) prepareToolPictures(table);
}
