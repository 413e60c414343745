/*
 * Keeps the data read from armature files and finds it by the armature's own name rather than the
 * file's.
 */
#include "engine/armature/ArmatureDataManager.h"

#include "engine/armature/ArmatureData.h"

namespace engine {

bool ArmatureDataManager::addFile(const std::string& file) {
    // Dropped first, so that a failed read leaves no older data to be found.
    removeFile(file);
    const auto data = ArmatureData::load(file);
    if (!data) return false;
    // The newest file takes over a name, so `find` has one match at most.
    std::erase_if(byFile_, [&data](const auto& entry) { return entry.second->name == data->name; });
    byFile_[file] = data;
    return true;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::find(
    const std::string& armatureName) const {
    for (const auto& [file, data] : byFile_) {
        if (data->name == armatureName) return data;
    }
    return nullptr;
}

ArmatureDataManager& armatureData() {
    // Never destroyed: scenes that are torn down at exit still remove their files.
    static auto& manager = *new ArmatureDataManager;
    return manager;
}

}  // namespace engine
