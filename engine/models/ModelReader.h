// Reads a model template's JSON (the format of assets/models/README.md) into its tree of nodes:
// every field is checked and unknown fields are refused, so a typo in a model file fails loudly
// instead of drawing a creature without its ears. Materials are made as they are read; meshes only
// get their recipe, built when the template is first used.
#pragma once

#include "engine/models/ModelNode.h"
#include "engine/render/Material.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

class ModelReader {
public:
    // A field that breaks the format; what() is "<path of the field>: <problem and bad value>".
    struct FormatError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The model's `name` and `root` from a parsed document. Throws FormatError.
    static void ReadModel(const nlohmann::json& document, std::string& name, ModelNode& root);

private:
    explicit ModelReader(std::string modelName);

    void ReadMaterials(const nlohmann::json& materials);
    ModelNode ReadNode(const nlohmann::json& node, const std::string& path);
    std::shared_ptr<Material> MaterialFor(const nlohmann::json& node, const std::string& path);

    std::string _modelName;
    std::map<std::string, std::shared_ptr<Material>> _named;
    std::map<std::string, std::shared_ptr<Material>> _variants;
};

}  // namespace Engine
