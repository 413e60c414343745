#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

struct ArmatureData;

/// The armature files that have been read, so that armatures can be created by name.
class ArmatureDataManager {
public:
    /// Reads the file afresh. False when it is missing or damaged, which is reported.
    bool addFile(const std::string& file);
    /// Armatures that were made from the file keep their data.
    void removeFile(const std::string& file) { byFile_.erase(file); }
    std::shared_ptr<const ArmatureData> find(const std::string& armatureName) const;

private:
    std::map<std::string, std::shared_ptr<const ArmatureData>> byFile_;
};

ArmatureDataManager& armatureData();

}  // namespace engine
