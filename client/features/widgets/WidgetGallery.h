#pragma once

// A developer scene that shows the widgets no game screen places: one slide
// banner and one sticker panel with its add button. The runner opens it with
// `--scene WidgetGallery`.
namespace widgetgallery {
inline constexpr const char* kSCENE_NAME = "WidgetGallery";
// Past the game's own scenes.
inline constexpr int kBUILD_INDEX = 100;
inline constexpr const char* kBANNER_TEMPLATE = "Prefabs/UI/WidgetGallery/SlideBannerImage";
inline constexpr const char* kMARKER_TEMPLATE = "Prefabs/UI/WidgetGallery/SlideBarImage";
inline constexpr const char* kSTICKER_TEMPLATE = "Prefabs/UI/WidgetGallery/Sticker";
} // namespace widgetgallery

// Registers the gallery's templates and its scene; calling it again registers them afresh.
void RegisterWidgetGallery();
