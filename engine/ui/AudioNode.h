#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

/// An invisible node by which a layout names a sound; whoever uses the layout plays it.
class AudioNode : public Node {
public:
    static AudioNode* create(std::string file) { return pooled(new AudioNode(std::move(file))); }

    const std::string& getFile() const { return file_; }

private:
    explicit AudioNode(std::string file) : file_(std::move(file)) {}

    std::string file_;
};

}  // namespace engine
