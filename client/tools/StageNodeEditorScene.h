#pragma once
#include <string>

// The stage-map editor's scene ("StageNodeEditor"): the editor over its node
// canvas, its tool bar, the node menus and the three dialogs, laid out for the
// headless engine. tools/bstagemap opens it (RunStageMapTool).
namespace stagemapeditor {
inline constexpr const char* kSCENE_NAME = "StageNodeEditor";
inline constexpr int kBUILD_INDEX = 101;
inline constexpr const char* kNODE_TEMPLATE = "Prefabs/Tool/StageNode";
inline constexpr const char* kBACKGROUND_TEMPLATE = "Prefabs/Tool/StageBackground";
inline constexpr const char* kBACKGROUND_ROW_TEMPLATE = "Prefabs/Tool/BackgroundSelectorSlot";
// The node canvas's place and zoom when the editor opens: stage maps are laid
// out from their left edge, 1560 units wide and more.
inline constexpr float kVIEW_LEFT = -640;
inline constexpr float kVIEW_ZOOM = 0.8f;
} // namespace stagemapeditor

// The folder the editor's documents are listed, read and written in (the
// editor scene takes it when it is built).
void SetStageNodeEditorFolder(std::string folder);
const std::string& StageNodeEditorFolder();

// Registers the scene and its templates (again is harmless). The stage
// hub's templates (the lines between nodes) must be registered too.
void RegisterStageNodeEditorScene();
