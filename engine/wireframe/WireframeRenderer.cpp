/*
 * Draws the open scenes and canvases as labelled boxes and text with cairo, and turns the result
 * into RGBA pictures that can be scaled, tiled into a sheet or written as PNG. Draw lays out the
 * canvases, orders cameras and canvases and has one Painter draw them onto a surface from
 * SurfacePool; the DrawnScreen it returns owns that surface until the pixels are taken or it is
 * destroyed. Drawing and measuring text share FaceFor, so both use the same face for a character.
 * Screen coordinates run upwards and picture rows downwards, so conversions subtract y from the
 * picture's height.
 */
#include "engine/wireframe/WireframeRenderer.h"

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/PngCodec.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/spine/SkeletonRenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Utf8.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
namespace {

constexpr const char* kLATIN_FONT = "DejaVu Sans";
// Tried for the characters the Latin font lacks (Korean, Japanese, Chinese).
constexpr const char* kCJK_FONT = "Noto Sans CJK KR";
// In pixels. It is the font size and also the step from a box's top to the label's baseline, so
// the height tests before a label depend on it.
constexpr double kLABEL_SIZE = 10;

// One code point in the UTF-8 form that cairo's text calls take.
std::string Encode(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

// Picture pixels with y growing downwards, so Top is less than Bottom in a box that covers
// something. Intersecting boxes that do not meet gives a negative width or height, which Empty
// counts as empty: 0..10 with 20..30 gives Left 20, Right 10 and a width of -10.
struct Box {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    double Width() const { return Right - Left; }
    double Height() const { return Bottom - Top; }
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    Box Intersect(const Box& o) const {
        return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
    }
};

// Owns one reference to each face. FaceFor's cache keeps plain pointers to them, so the object has
// to live as long as that cache is used.
struct Fonts {
    cairo_font_face_t* Latin = cairo_toy_font_face_create(kLATIN_FONT, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_face_t* Cjk = cairo_toy_font_face_create(kCJK_FONT, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    ~Fonts() {
        cairo_font_face_destroy(Latin);
        cairo_font_face_destroy(Cjk);
    }
};

// Created on first use and kept until the program ends.
Fonts& SharedFonts() {
    static Fonts fonts;
    return fonts;
}

// Whether the face maps the character to a real glyph (index 0 is the missing-glyph box).
bool FaceHasGlyph(cairo_font_face_t* face, char32_t character) {
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, 12, 12);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    // The size plays no part in the answer; only the glyph index is read.
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);
    const std::string utf8 = Encode(character);
    // Starting from null makes cairo allocate the array, which is given back below on success and
    // failure alike.
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    bool has = false;
    if (cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS &&
        cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.c_str(), static_cast<int>(utf8.size()), &glyphs, &count, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS)
        has = count > 0 && glyphs[0].index != 0;
    cairo_glyph_free(glyphs);
    cairo_scaled_font_destroy(font);
    return has;
}

// The first face with a glyph for the character, or null; remembered per character.
cairo_font_face_t* FaceFor(char32_t character) {
    // Null results are kept too, so a character that neither font has is probed once. The map has
    // no lock, so calls must not overlap on several threads.
    static std::unordered_map<char32_t, cairo_font_face_t*> known;
    if (auto it = known.find(character); it != known.end()) return it->second;
    Fonts& fonts = SharedFonts();
    cairo_font_face_t* face = FaceHasGlyph(fonts.Latin, character) ? fonts.Latin : FaceHasGlyph(fonts.Cjk, character) ? fonts.Cjk : nullptr;
    known.emplace(character, face);
    return face;
}

// The group's alpha multiplies the colour's own, and the product is clamped because either factor
// may exceed 1.
void SetColor(cairo_t* cr, Color c, float alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f));
}

// Draws one screen. DrawCanvas and DrawCamera set m_Camera and m_Root before each thing they draw;
// ToPicture, the box helpers and PathOf read them, so those give the right answer only after one
// of the two has run. The context and the options are borrowed and must outlive the painter. The
// tallies and WorldObjects build up over all calls until Draw collects them.
class Painter {
public:
    Painter(cairo_t* cr, int height, const WireframeOptions& options) : m_Cr(cr), m_Height(height), m_Options(options) {}

    // A root canvas, or a nested one that sorts on its own (drawn at its own place in the order,
    // under the alpha of the groups above it).
    void DrawCanvas(Canvas* canvas) {
        // The render mode and the camera come from the root canvas, also for a nested canvas that
        // sorts on its own.
        const Canvas* root = canvas->IsRootCanvas() ? canvas : canvas->RootCanvas();
        if (!root) root = canvas;
        m_Camera = root->RenderMode() == kRENDER_MODE::ScreenSpaceCamera ? root->WorldCamera() : nullptr;
        // The canvas's own transform, even when it is nested, so the paths written below it begin
        // with its name.
        m_Root = canvas->GetTransform();
        // DrawTree applies the groups on the canvas object itself, so only those on its ancestors
        // are gathered here; counting its own would apply it twice. Groups of 0.5 and 0.8 above
        // give 0.4.
        float alpha = 1;
        if (!canvas->IsRootCanvas())
            for (const Transform* p = canvas->GetTransform()->Parent(); p; p = p->Parent()) {
                const auto* group = p->GetSceneObject()->GetComponent<CanvasGroup>();
                if (!group || !group->Enabled()) continue;
                alpha *= group->Alpha();
                // The test follows the multiplication: a group that ignores its parents still
                // counts itself, and only those above it are left out.
                if (group->IgnoreParentGroups()) break;
            }
        // The clip starts as the whole screen; masks met inside the tree narrow it on the way
        // down.
        Box screen{0, 0, static_cast<double>(Screen::Width()), static_cast<double>(m_Height)};
        DrawTree(canvas->GetTransform(), alpha, screen);
    }

    // What a camera shows of the world (the objects outside every canvas) and the canvases it
    // renders, by sorting order, the farther first among equals, canvases after the objects of
    // their order.
    void DrawCamera(Camera* camera, const std::vector<Canvas*>& canvases) {
        // Something to draw in sorted order: either World or OwnCanvas is set, the other stays
        // null.
        struct Item {
            int Order = 0;
            float Distance = 0;
            const Transform* World = nullptr;
            Canvas* OwnCanvas = nullptr;
        };
        std::vector<Item> items;
        std::vector<const Transform*> found;
        for (Scene* scene : SceneManager::OpenScenes())
            for (SceneObject* root : scene->RootObjects()) CollectWorld(root->GetTransform(), camera, found);
        for (const Transform* t : found) {
            const Renderer* renderer = t->GetSceneObject()->GetComponent<Renderer>();
            // An object without a Renderer sorts at order 0.
            const int order = renderer ? renderer->SortingOrder() : 0;
            items.push_back({order, camera->WorldToScreenPoint(t->Position()).z, t, nullptr});
        }
        for (Canvas* canvas : canvases)
            items.push_back({canvas->EffectiveSortingOrder(), -std::numeric_limits<float>::infinity(), nullptr, canvas});
        // Distances run downwards, so the minus infinity of a canvas puts it behind the objects of
        // its order. Two objects of order 0 at 10 and 5 and a canvas of order 0 draw as 10, 5,
        // canvas; an object of order 1 follows. Equal items keep the order in which they were
        // collected.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return a.Order != b.Order ? a.Order < b.Order : a.Distance > b.Distance;
        });
        const Rect pixels = camera->PixelRect();
        // The camera's rectangle counts y from the bottom. In a picture 600 high, a rectangle with
        // y 0 and height 200 gives Top 400 and Bottom 600.
        const Box view{pixels.x, m_Height - pixels.y - pixels.height, pixels.x + pixels.width, m_Height - pixels.y};
        for (const Item& item : items) {
            if (item.OwnCanvas) {
                DrawCanvas(item.OwnCanvas);
                continue;
            }
            // Set again for each object, because a canvas drawn before it in this loop leaves its
            // own camera and root behind.
            m_Camera = camera;
            m_Root = nullptr;
            // A cairo clip can only shrink, so restoring the saved state is what removes the
            // camera's rectangle before the next item.
            cairo_save(m_Cr);
            cairo_rectangle(m_Cr, view.Left, view.Top, view.Width(), view.Height());
            cairo_clip(m_Cr);
            DrawWorldObject(*item.World, *camera);
            cairo_restore(m_Cr);
        }
    }

    // Counts characters of text, not labels; Draw copies both tallies into the picture.
    int GlyphsDrawn = 0;
    int GlyphsBoxed = 0;
    std::vector<PictureObject> WorldObjects;

private:
    // Accepts null, so a GetComponent result can be passed straight in and dereferenced once this
    // has returned true. Whether the object is active is left to the caller.
    static bool Draws(const Behaviour* c) { return c && !c->IsDestroyPending() && c->Enabled(); }

    // Active objects outside the canvases that hold something the camera draws.
    static void CollectWorld(const Transform* t, const Camera* camera, std::vector<const Transform*>& found) {
        const SceneObject* o = t->GetSceneObject();
        // The object's own flag is enough: the walk starts at a root and does not descend below an
        // inactive object, so the ancestors are known to be active.
        if (!o->ActiveSelf()) return;
        // The whole subtree is left out here, since the canvas pass draws it through DrawTree.
        if (const auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->Enabled()) return;
        // A layer outside the mask's 32 bits is in no camera's mask, as the physics queries take it.
        const int layer = o->Layer();
        // The range is tested before the shift, because shifting a 32-bit value by a negative
        // count or by 32 or more is undefined. Layer 5 needs bit 5 of the mask, 0x20.
        if (layer >= 0 && layer < 32 && ((static_cast<unsigned>(camera->CullingMask()) >> layer) & 1u) != 0) {
            const bool drawn = Draws(o->GetComponent<SpriteRenderer>()) || Draws(o->GetComponent<spine::SkeletonAnimation>()) ||
                               Draws(o->GetComponent<ParticleSystem>());
            if (drawn) found.push_back(t);
        }
        // Children are visited even when this object's layer is masked out, since each object is
        // tested by its own layer.
        for (const Transform* child : t->Children()) CollectWorld(child, camera, found);
    }

    // Through the world camera: null when a corner lies outside its near and far planes.
    std::optional<Box> WorldBox(const Transform* t, Rect r, const Camera& camera) const {
        // All four corners are needed: after a rotation or a perspective projection, two opposite
        // ones no longer bound the rectangle.
        const Vector3 corners[4] = {t->TransformPoint({r.xMin(), r.yMin(), 0}), t->TransformPoint({r.xMin(), r.yMax(), 0}),
                                    t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.yMin(), 0})};
        // Starts inside out, so that the first corner sets all four sides.
        Box box{1e30, 1e30, -1e30, -1e30};
        for (const Vector3& corner : corners) {
            const Vector3 p = camera.WorldToScreenPoint(corner);
            if (p.z < camera.NearClipPlane() || p.z > camera.FarClipPlane()) return std::nullopt;
            box.Left = std::min<double>(box.Left, p.x);
            box.Right = std::max<double>(box.Right, p.x);
            box.Top = std::min<double>(box.Top, m_Height - p.y);
            box.Bottom = std::max<double>(box.Bottom, m_Height - p.y);
        }
        return box;
    }

    static Color Tinted(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

    // A skeleton's colour as it shows: its own, times its render texture's while that draws it.
    static Color SkeletonColor(Color own, const SceneObject& o) {
        const auto* texture = o.GetComponent<spine::SkeletonRenderTexture>();
        return Draws(texture) ? Tinted(own, texture->GetColor()) : own;
    }

    // The asset's name, or the object's without an asset, followed by one animation. An asset
    // "hero" with "walk" on track 0 and "aim" on track 1 reads "hero aim"; an empty animation on a
    // high track is passed over.
    static std::string SkeletonLabel(const spine::SkeletonPlayer& skeleton, const SceneObject& o) {
        std::string label = skeleton.SkeletonDataAsset() ? skeleton.SkeletonDataAsset()->Name() : o.Name();
        // The clip on the highest track that plays one: the one that shows.
        if (const spine::AnimationState* state = skeleton.AnimationState())
            for (int track = state->TrackCount() - 1; track >= 0; --track)
                if (const auto current = state->GetCurrent(track); current && !current->IsEmptyAnimation()) {
                    label += " " + current->AnimationName();
                    break;
                }
        return label;
    }

    static std::string VideoLabel(const VideoPlayer& video) {
        if (video.Source() == kVIDEO_SOURCE::VideoClip) return video.Clip() ? video.Clip()->Name() : std::string();
        const std::string& url = video.Url();
        return url.substr(url.find_last_of('/') == std::string::npos ? 0 : url.find_last_of('/') + 1);
    }

    // Sprite, skeleton and particles are drawn in this fixed order, whatever their order on the
    // object. Each kind that is drawn adds its own record, so one object can appear several times
    // in WorldObjects.
    void DrawWorldObject(const Transform& t, const Camera& camera) {
        const SceneObject& o = *t.GetSceneObject();
        if (const auto* sprite = o.GetComponent<SpriteRenderer>(); Draws(sprite)) {
            const Bounds local = sprite->LocalBounds();
            if (const auto box = WorldBox(&t, {local.Min().x, local.Min().y, local.Size().x, local.Size().y}, camera)) {
                std::string name = sprite->GetSprite() ? sprite->GetSprite()->Name() : o.Name();
                // A video shows on the sprite it plays into.
                if (const auto* video = o.GetComponent<VideoPlayer>(); Draws(video))
                    if (std::string clip = VideoLabel(*video); !clip.empty()) name = clip;
                DrawRectangle(*box, sprite->GetColor(), 1, name);
                // Recorded also when DrawRectangle put nothing down, as for a fully transparent
                // sprite.
                Record(t, name, *box);
            }
        }
        if (const auto* skeleton = o.GetComponent<spine::SkeletonAnimation>(); Draws(skeleton) && skeleton->IsValid())
            if (const auto box = WorldBox(&t, skeleton->MeshBounds(), camera)) {
                const std::string name = SkeletonLabel(*skeleton, o);
                const Color color = SkeletonColor(skeleton->GetColor(), o);
                // The slots go first, so that the outline and the name lie over them.
                DrawSlots(*skeleton, color, 1, [&](Rect r) { return WorldBox(&t, r, camera); });
                DrawSkeleton(*box, color, 1, name);
                Record(t, name, *box);
            }
        if (const auto* particles = o.GetComponent<ParticleSystem>(); Draws(particles) && particles->IsAlive(false)) {
            // The emitter at the origin, a start size across, grown over its live particles.
            const float half = particles->StartSize() / 2;
            // A start size of 2 begins as -1..1 on both axes, and a particle at x = 5 stretches x
            // to -1..5. Particles count as points; their own size is not added.
            Vector2 low{-half, -half}, high{half, half};
            for (const Particle& p : particles->GetParticles()) {
                low = {std::min(low.x, p.Position.x), std::min(low.y, p.Position.y)};
                high = {std::max(high.x, p.Position.x), std::max(high.y, p.Position.y)};
            }
            if (const auto box = WorldBox(&t, {low.x, low.y, high.x - low.x, high.y - low.y}, camera)) {
                DrawEmitter(*box, particles->StartColor(), o.Name());
                Record(t, o.Name(), *box);
            }
        }
        if (m_Options.ShowPaths) {
            // The depth is tested first, so no path is written for an object whose origin lies
            // outside the near and far planes.
            Vector3 centre = camera.WorldToScreenPoint(t.Position());
            if (centre.z >= camera.NearClipPlane() && centre.z <= camera.FarClipPlane())
                Label(WorldPathOf(&t), centre.x + 2, m_Height - centre.y + kLABEL_SIZE, {0.6f, 0.9f, 1, 1});
        }
    }

    // The box is stored as it was projected, so it may reach beyond the picture's edges.
    void Record(const Transform& t, const std::string& label, const Box& box) {
        WorldObjects.push_back({WorldPathOf(&t), label, box.Left, box.Top, box.Right, box.Bottom});
    }

    // From the scene root.
    static std::string WorldPathOf(const Transform* t) {
        // Walks upwards and puts each parent's name in front, which gives a form such as
        // "Level/Enemy/Arm".
        std::string path = t->GetSceneObject()->Name();
        for (const Transform* p = t->Parent(); p; p = p->Parent()) path = p->GetSceneObject()->Name() + "/" + path;
        return path;
    }

    // What each slot shows, in its colour (a silhouette black, a cover once it is opaque): the
    // box around its region, thinly filled under the skeleton's outline.
    template <typename Mapper>
    void DrawSlots(const spine::SkeletonPlayer& player, Color color, float alpha, Mapper&& toPicture) {
        // Works in skeleton space and leaves the way to the picture to toPicture, which is what
        // lets world skeletons and canvas skeletons share this code. The mapper may return
        // nothing, as WorldBox does beyond the camera's planes, and that slot is then skipped.
        const spine::Skeleton* skeleton = player.Skeleton();
        if (!skeleton) return;
        for (const auto& slot : skeleton->Slots()) {
            const spine::Attachment* a = skeleton->GetAttachment(*slot);
            // Only region attachments are drawn here; slots holding nothing or another type are
            // passed over.
            if (!a || a->Type != spine::kATTACHMENT_TYPE::Region) continue;
            // Three colours multiply: the component's, the skeleton's and the slot's, so a zero
            // alpha in one of them hides the slot.
            const Color shown = Tinted(Tinted(color, skeleton->GetColor()), slot->GetColor());
            if (shown.a * alpha <= 0) continue;
            // The rotation is in degrees, and its sine and cosine serve all four corners. At 90
            // degrees the corner (hw, hh) turns to (-hh, hw).
            const float r = a->Rotation * 3.14159265358979f / 180, cs = std::cos(r), sn = std::sin(r);
            const float hw = a->Width / 2, hh = a->Height / 2;
            Vector2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
            for (const Vector2 c : {Vector2{-hw, -hh}, Vector2{hw, -hh}, Vector2{hw, hh}, Vector2{-hw, hh}}) {
                // The corner is turned and moved within the attachment first, and only then does
                // the bone take it to skeleton space; swapping the two would turn it about the
                // wrong point.
                const Vector2 p = slot->GetBone().LocalToWorld({a->X + c.x * cs - c.y * sn, a->Y + c.x * sn + c.y * cs});
                low = {std::min(low.x, p.x), std::min(low.y, p.y)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y)};
            }
            const std::optional<Box> box = toPicture(Rect{low.x, low.y, high.x - low.x, high.y - low.y});
            if (!box || box->Empty()) continue;
            // Half the alpha lets overlapping slots show through one another.
            SetColor(m_Cr, shown, alpha * 0.5f);
            cairo_rectangle(m_Cr, box->Left, box->Top, box->Width(), box->Height());
            cairo_fill(m_Cr);
        }
    }

    // A skeleton shows as its bounds: a thin fill under a double outline, the names at the top.
    void DrawSkeleton(const Box& box, Color color, float alpha, const std::string& name) {
        // Nothing is drawn for an invisible colour, the name included.
        if (box.Empty() || color.a * alpha <= 0) return;
        SetColor(m_Cr, color, alpha * 0.15f);
        cairo_rectangle(m_Cr, box.Left, box.Top, box.Width(), box.Height());
        cairo_fill(m_Cr);
        SetColor(m_Cr, color, alpha);
        cairo_set_line_width(m_Cr, 2);
        cairo_rectangle(m_Cr, box.Left + 1, box.Top + 1, std::max(0.0, box.Width() - 2), std::max(0.0, box.Height() - 2));
        cairo_stroke(m_Cr);
        cairo_set_line_width(m_Cr, 1);
        // A centre at 3.5 makes the second line cover one whole pixel, from 3 to 4, and leaves a
        // gap of one pixel to the outer line.
        cairo_rectangle(m_Cr, box.Left + 3.5, box.Top + 3.5, std::max(0.0, box.Width() - 7), std::max(0.0, box.Height() - 7));
        cairo_stroke(m_Cr);
        // The name needs 16 pixels of height, the label size and 6 more.
        if (name.empty() || box.Height() < kLABEL_SIZE + 6) return;
        cairo_save(m_Cr);
        cairo_rectangle(m_Cr, box.Left, box.Top, box.Width(), box.Height());
        cairo_clip(m_Cr);
        // The maximum with 0 brings the name into view when the box starts left of the picture or
        // above it.
        Label(name, std::max(box.Left, 0.0) + 6, std::max(box.Top, 0.0) + kLABEL_SIZE + 5,
              {color.r, color.g, color.b, std::clamp(color.a * alpha, 0.0f, 1.0f)});
        cairo_restore(m_Cr);
    }

    // A particle system shows as its emitter's box, dotted, with its object's name.
    void DrawEmitter(const Box& box, Color color, const std::string& name) {
        if (color.a <= 0) return;
        // At least 4 pixels each way, so that an emitter with a start size of 0 and its particles
        // at the origin still shows.
        const Box shown{box.Left, box.Top, std::max(box.Right, box.Left + 4), std::max(box.Bottom, box.Top + 4)};
        SetColor(m_Cr, color, 1);
        cairo_set_line_width(m_Cr, 1);
        const double dash[] = {2, 2};
        cairo_set_dash(m_Cr, dash, 2, 0);
        cairo_rectangle(m_Cr, shown.Left + 0.5, shown.Top + 0.5, shown.Width() - 1, shown.Height() - 1);
        cairo_stroke(m_Cr);
        // The dash belongs to the context and would otherwise carry over to later outlines.
        cairo_set_dash(m_Cr, nullptr, 0, 0);
        Label(name, shown.Left + 2, shown.Top - 2, color);
    }

    // Screen pixels, top-left origin.
    Vector2 ToPicture(Vector3 world) const {
        // m_Camera is null for a canvas whose root is not in camera mode.
        const Vector2 screen = RectTransformUtility::WorldToScreenPoint(m_Camera, world);
        return {screen.x, static_cast<float>(m_Height) - screen.y};
    }
    // Takes the extremes of the four corners, so a turned element shows as the upright box around
    // it.
    Box BoxOf(const Vector3 (&corners)[4]) const {
        Box box{1e30, 1e30, -1e30, -1e30};
        for (const Vector3& corner : corners) {
            const Vector2 p = ToPicture(corner);
            box.Left = std::min<double>(box.Left, p.x);
            box.Right = std::max<double>(box.Right, p.x);
            box.Top = std::min<double>(box.Top, p.y);
            box.Bottom = std::max<double>(box.Bottom, p.y);
        }
        return box;
    }
    Box BoxOf(const Transform* t) const {
        Vector3 corners[4];
        t->GetWorldCorners(corners);
        return BoxOf(corners);
    }
    // For rectangles given in the transform's local space, such as mesh or sprite bounds, which
    // need not match the transform's own rectangle.
    Box BoxOfLocal(const Transform* t, Rect r) const {
        const Vector3 corners[4] = {t->TransformPoint({r.xMin(), r.yMin(), 0}), t->TransformPoint({r.xMin(), r.yMax(), 0}),
                                    t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.yMin(), 0})};
        return BoxOf(corners);
    }

    // The root's name is included: a label inside a panel of the canvas "HUD" reads
    // "HUD/Panel/Label". For the root itself the loop does not run, and its bare name is returned.
    std::string PathOf(const Transform* t) const {
        std::string path = t->GetSceneObject()->Name();
        for (const Transform* p = t->Parent(); p && t != m_Root; t = p, p = p->Parent()) {
            path = p->GetSceneObject()->Name() + "/" + path;
            if (p == m_Root) break;
        }
        return path;
    }

    // Draws an object, then its children in order, so a child covers its parent and a later
    // sibling an earlier one. The alpha and the clip are passed by value, so what one branch
    // changes does not reach its siblings.
    void DrawTree(const Transform* t, float groupAlpha, Box clip) {
        const SceneObject* o = t->GetSceneObject();
        if (!o->ActiveSelf()) return;
        // The alpha has to be final before a component draws, hence a loop of its own. A group
        // that ignores its parents replaces the inherited value instead of multiplying it: 0.5
        // from above and a group of 0.8 give 0.4, or 0.8 when it ignores them.
        for (const auto& component : o->Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(component.get()); group && group->Enabled())
                groupAlpha = group->IgnoreParentGroups() ? group->Alpha() : groupAlpha * group->Alpha();
        if (groupAlpha <= 0) return;

        const Box own = BoxOf(t);
        // A mask on this object narrows only the children's clip; the object itself is drawn under
        // the clip it was given.
        Box childClip = clip;
        bool showGraphic = true;
        enum class kFRAME { None, Button, Toggle, Input } frame = kFRAME::None;
        bool toggleOn = false;
        // Masks and controls are read in a first pass, because the components may stand in any
        // order: a Mask listed after an Image still decides whether that image shows.
        for (const auto& component : o->Components()) {
            Component* c = component.get();
            if (c->IsDestroyPending()) continue;
            if (auto* mask = dynamic_cast<Mask*>(c); mask && mask->Enabled()) {
                // Masks nest by intersection, so a child shows only where all the masks above it
                // overlap.
                childClip = childClip.Intersect(own);
                showGraphic = mask->ShowMaskGraphic();
            } else if (auto* rectMask = dynamic_cast<RectMask2D*>(c); rectMask && rectMask->Enabled()) {
                // This mask clips to its ClipRect, which is in local space, and leaves the
                // object's own graphic alone.
                childClip = childClip.Intersect(BoxOfLocal(t, rectMask->ClipRect()));
            } else if (auto* button = dynamic_cast<Button*>(c); button && button->Enabled()) {
                frame = kFRAME::Button;
            } else if (auto* toggle = dynamic_cast<Toggle*>(c)) {
                frame = kFRAME::Toggle;
                toggleOn = toggle->IsOn();
            } else if (auto* input = dynamic_cast<InputField*>(c); input && input->Enabled()) {
                frame = kFRAME::Input;
            }
        }

        // With an empty clip this object is skipped but the walk goes on; the children's clips are
        // intersections with it and stay empty too.
        if (!clip.Empty()) {
            cairo_save(m_Cr);
            cairo_rectangle(m_Cr, clip.Left, clip.Top, clip.Width(), clip.Height());
            cairo_clip(m_Cr);
            for (const auto& component : o->Components()) {
                Component* c = component.get();
                if (c->IsDestroyPending()) continue;
                if (auto* text = dynamic_cast<Text*>(c)) {
                    if (text->Enabled()) DrawText(*text, groupAlpha);
                } else if (auto* image = dynamic_cast<Image*>(c)) {
                    if (image->Enabled() && showGraphic) {
                        Box box = own;
                        // A filled image is cut from the right: 200 pixels wide at a fill of 0.25
                        // shows its left 50.
                        if (image->Type() == kIMAGE_TYPE::Filled) box.Right = box.Left + box.Width() * image->FillAmount();
                        const auto& sprite = image->ActiveSprite();
                        DrawRectangle(box, image->GetColor(), groupAlpha, sprite ? sprite->Name() : o->Name());
                    }
                } else if (auto* raw = dynamic_cast<RawImage*>(c)) {
                    if (raw->Enabled() && showGraphic)
                        DrawRectangle(own, raw->GetColor(), groupAlpha, raw->GetTexture() ? raw->GetTexture()->Name() : o->Name());
                } else if (auto* skeleton = dynamic_cast<spine::SkeletonGraphic*>(c)) {
                    if (skeleton->Enabled() && showGraphic) {
                        const Rect mesh = skeleton->MeshBounds();
                        const Color color = SkeletonColor(skeleton->GetColor(), *o);
                        // Unlike WorldBox this mapper yields a box for each slot, as no near or
                        // far plane is tested.
                        DrawSlots(*skeleton, color, groupAlpha, [&](Rect r) -> std::optional<Box> { return BoxOfLocal(t, r); });
                        // Mesh bounds without an area fall back to the transform's own rectangle.
                        DrawSkeleton(mesh.width > 0 && mesh.height > 0 ? BoxOfLocal(t, mesh) : own, color, groupAlpha,
                                     SkeletonLabel(*skeleton, *o));
                    }
                } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
                    if (sprite->Enabled()) {
                        const Bounds local = sprite->LocalBounds();
                        const Rect r{local.Min().x, local.Min().y, local.Size().x, local.Size().y};
                        DrawRectangle(BoxOfLocal(t, r), sprite->GetColor(), groupAlpha,
                                      sprite->GetSprite() ? sprite->GetSprite()->Name() : o->Name());
                    }
                }
            }
            // Drawn after the graphics of the same object, so that they do not cover the frame;
            // the children still come on top of it. With several controls on one object, the last
            // one found in the first pass chose the frame.
            if (frame != kFRAME::None) DrawFrame(own, frame == kFRAME::Button   ? WireframeRenderer::kINTERACTIVE_FRAME
                                                     : frame == kFRAME::Toggle ? WireframeRenderer::kTOGGLE_FRAME
                                                                               : WireframeRenderer::kINPUT_FRAME,
                                                 groupAlpha, frame == kFRAME::Input, frame == kFRAME::Toggle, toggleOn);
            // Under the name a bare image writes at its top.
            if (m_Options.ShowPaths && t != m_Root) Label(PathOf(t), own.Left + 2, own.Top + 2 * kLABEL_SIZE + 3, {0.6f, 0.9f, 1, 1});
            cairo_restore(m_Cr);
        }
        // A nested canvas with its own sorting is left out, because Draw passes it to DrawCanvas
        // at its own place; following it here would draw it twice.
        for (const Transform* child : t->Children())
            if (!SortsOnItsOwn(child)) DrawTree(child, groupAlpha, childClip);
    }

    // A root canvas is excluded, so that this is true only for nested canvases that override their
    // sorting.
    static bool SortsOnItsOwn(const Transform* t) {
        const auto* canvas = t->GetSceneObject()->GetComponent<Canvas>();
        return canvas && canvas->Enabled() && canvas->OverrideSorting() && !canvas->IsRootCanvas();
    }

public:
    // Draw picks its canvases with the same test that DrawTree uses to skip them. The two have to
    // agree, or a nested canvas would be drawn twice or not at all.
    static bool IsSortingCanvas(const Canvas* canvas) { return canvas->IsRootCanvas() || SortsOnItsOwn(canvas->GetTransform()); }

private:

    // Outlines a control and, for a toggle, adds a small check box at its left.
    void DrawFrame(const Box& own, Color32 color, float alpha, bool dashed, bool checkBox, bool on) {
        cairo_set_source_rgba(m_Cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, alpha);
        cairo_set_line_width(m_Cr, 1);
        if (dashed) {
            const double dash[] = {4, 2};
            cairo_set_dash(m_Cr, dash, 2, 0);
        }
        // Inset by 1.5, the line covers the second pixel from the edge, which leaves the outline
        // of DrawRectangle visible around it.
        cairo_rectangle(m_Cr, own.Left + 1.5, own.Top + 1.5, std::max(0.0, own.Width() - 3), std::max(0.0, own.Height() - 3));
        cairo_stroke(m_Cr);
        // Cleared so that the check box and later outlines are solid.
        cairo_set_dash(m_Cr, nullptr, 0, 0);
        if (!checkBox || own.Height() < 8 || own.Width() < 8) return;
        // At most 10 pixels, with 2 free above and below in a low box: a height of 40 gives a side
        // of 10 starting 15 down, a height of 8 a side of 4.
        const double side = std::min(10.0, own.Height() - 4);
        const double top = own.Top + (own.Height() - side) / 2;
        cairo_rectangle(m_Cr, own.Left + 3.5, top + 0.5, side - 1, side - 1);
        // Filled means on, a bare outline means off.
        if (on) cairo_fill(m_Cr);
        else cairo_stroke(m_Cr);
    }

    // The common look of sprites, images and textures: a fill, a darker outline and, where it
    // fits, a name.
    void DrawRectangle(const Box& box, Color color, float alpha, const std::string& name) {
        if (box.Empty()) return;
        SetColor(m_Cr, color, alpha);
        cairo_rectangle(m_Cr, box.Left, box.Top, box.Width(), box.Height());
        cairo_fill(m_Cr);
        // A fully transparent graphic leaves no outline and no name either.
        if (color.a * alpha <= 0) return;
        // The outline stays readable on any fill: the colour darkened, fully opaque.
        cairo_set_source_rgba(m_Cr, color.r * 0.5, color.g * 0.5, color.b * 0.5, std::clamp(alpha, 0.0f, 1.0f));
        cairo_set_line_width(m_Cr, 1);
        // The half pixel puts a line of width 1 on pixel centres, so it fills one row or column
        // instead of blurring over two.
        cairo_rectangle(m_Cr, box.Left + 0.5, box.Top + 0.5, std::max(0.0, box.Width() - 1), std::max(0.0, box.Height() - 1));
        cairo_stroke(m_Cr);
        if (!name.empty() && box.Height() >= kLABEL_SIZE + 2) {
            // Green weighs most and blue least. White gives 1 and takes black ink; pure blue gives
            // 0.11 and takes white.
            const float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
            const Color ink = luminance > 0.5f ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
            cairo_save(m_Cr);
            cairo_rectangle(m_Cr, box.Left, box.Top, box.Width(), box.Height());
            cairo_clip(m_Cr);
            // Inside the picture where the box reaches past its edges.
            Label(name, std::max(box.Left, 0.0) + 2, std::max(box.Top, 0.0) + kLABEL_SIZE + 1,
                  {ink.r, ink.g, ink.b, 0.7f * std::clamp(alpha, 0.0f, 1.0f)});
            cairo_restore(m_Cr);
        }
    }

    // The y is the text's baseline, not its top, which is why callers add kLABEL_SIZE to a box's
    // top. The font is set on each call, because DrawText leaves its own face and size on the
    // context.
    void Label(const std::string& text, double x, double y, Color color) {
        cairo_set_font_face(m_Cr, SharedFonts().Latin);
        cairo_set_font_size(m_Cr, kLABEL_SIZE);
        SetColor(m_Cr, color, 1);
        cairo_move_to(m_Cr, x, y);
        cairo_show_text(m_Cr, text.c_str());
    }

    // As the frame's canvas pass laid it out; drawing changes nothing.
    void DrawText(const Text& text, float alpha) {
        const TextInfo& info = text.GetTextInfo();
        const Transform* t = text.GetTransform();
        // Each character is placed by its own laid-out position, so the spacing comes from the
        // layout and not from cairo.
        for (const TextCharacterInfo& ch : info.CharacterInfo) {
            if (!ch.IsVisible) continue;
            const Color color = ch.VertexColor.ToColor();
            const Vector2 baseLeft = ToPicture(t->TransformPoint({ch.BottomLeft.x, ch.Baseline, 0}));
            const Vector2 top = ToPicture(t->TransformPoint({ch.TopLeft.x, ch.TopLeft.y, 0}));
            const Vector2 bottom = ToPicture(t->TransformPoint({ch.BottomRight.x, ch.BottomRight.y, 0}));
            const Vector2 unit = ToPicture(t->TransformPoint({0, 0, 0}));
            const Vector2 unitUp = ToPicture(t->TransformPoint({0, 1, 0}));
            // Picture pixels per local unit, measured by mapping (0,0) and (0,1). On a text scaled
            // by 2 this is 2, and a character of point size 18 is drawn at 36. The absolute value
            // is taken because y is flipped on the way.
            const double scale = std::fabs(unit.y - unitUp.y);
            cairo_font_face_t* face = FaceFor(ch.Character);
            if (!face) {
                // No font has it: the character's box, so that the count shows.
                ++GlyphsBoxed;
                SetColor(m_Cr, color, alpha);
                cairo_set_line_width(m_Cr, 1);
                cairo_rectangle(m_Cr, top.x + 0.5, top.y + 0.5, std::max(1.0f, bottom.x - top.x - 1), std::max(1.0f, bottom.y - top.y - 1));
                cairo_stroke(m_Cr);
                continue;
            }
            ++GlyphsDrawn;
            // Held at one pixel or more, however far the text is scaled down.
            const double size = std::max(1.0, ch.PointSize * scale);
            cairo_set_font_face(m_Cr, face);
            cairo_set_font_size(m_Cr, size);
            cairo_move_to(m_Cr, baseLeft.x, baseLeft.y);
            // Added as a path rather than shown, because the same outline is first stroked and
            // then filled.
            cairo_text_path(m_Cr, Encode(ch.Character).c_str());
            // A thin edge of the opposite lightness keeps a letter readable on a fill of its own
            // colour (white text over a picture the wireframe shows as a white box).
            const float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
            const float edge = luminance > 0.5f ? 0.0f : 1.0f;
            SetColor(m_Cr, {edge, edge, edge, color.a * 0.6f}, alpha);
            // One sixteenth of the size, so 2 pixels at size 32, and 1 from size 16 down.
            cairo_set_line_width(m_Cr, std::max(1.0, size / 16));
            // Keeps the path for the fill, which then covers the inner half of the edge and leaves
            // the outer half around the letter.
            cairo_stroke_preserve(m_Cr);
            SetColor(m_Cr, color, alpha);
            cairo_fill(m_Cr);
        }
    }

    cairo_t* m_Cr;
    int m_Height;
    // A reference, so the options given to the constructor have to live as long as the painter.
    const WireframeOptions& m_Options;
    // What ToPicture projects through; null when the canvas being drawn has no camera.
    Camera* m_Camera = nullptr;
    // The canvas whose paths are being written; null while world objects are drawn.
    const Transform* m_Root = nullptr;
};

// The surface's premultiplied ARGB (native order) as straight RGBA, row by row. A screen is
// mostly opaque, where the division gives the channel back, and the rest mostly clear.
void CopyPixels(cairo_surface_t* surface, Picture& picture) {
    // Cairo may hold back drawing, so it is flushed before the memory is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so they are found by the stride and not by the width.
    const int stride = cairo_image_surface_get_stride(surface);
    // A picture that comes in with the right size already keeps its memory. Width and Height must
    // be set before this call.
    picture.Rgba.resize(static_cast<size_t>(picture.Width) * picture.Height * 4);
    std::uint8_t* out = picture.Rgba.data();
    for (int y = 0; y < picture.Height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        // The AND over a row keeps all eight alpha bits only if each pixel has them; a single
        // alpha of 254 leaves 0xFE000000. The colour bits are masked out by the starting value.
        std::uint32_t alphas = 0xFF000000u;
        for (int x = 0; x < picture.Width; ++x) alphas &= row[x];
        if (alphas == 0xFF000000u) {
            // A wholly opaque row: each pixel's channels only change places.
            for (int x = 0; x < picture.Width; ++x, out += 4) {
                const std::uint32_t p = row[x];
                // The pixel is a native 32-bit number, so shifts find the channels whatever the
                // machine's byte order.
                const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p), 255};
                std::memcpy(out, rgba, 4);
            }
            continue;
        }
        for (int x = 0; x < picture.Width; ++x, out += 4) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a == 255) {
                out[0] = static_cast<std::uint8_t>(r);
                out[1] = static_cast<std::uint8_t>(g);
                out[2] = static_cast<std::uint8_t>(b);
                out[3] = 255;
            } else if (a == 0) {
                // With no alpha there is no colour to recover, and the division below would be by
                // zero.
                out[0] = out[1] = out[2] = out[3] = 0;
            } else {
                // Undoes the premultiplication: a channel of 64 under an alpha of 128 gives 127.
                // The cap holds the result within a byte should a channel exceed its alpha.
                auto un = [a](std::uint32_t v) { return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, v * 255 / a)); };
                out[0] = un(r);
                out[1] = un(g);
                out[2] = un(b);
                out[3] = static_cast<std::uint8_t>(a);
            }
        }
    }
}

// The screen's surface, kept for the next picture so that each picture does not fault a fresh
// surface's pages in. A run draws one picture at a time; a second one drawn while the first
// is still held gets a surface of its own.
class SurfacePool {
public:
    // Passes ownership to the caller and empties the slot, so a second Take before the Give
    // creates a new surface. A kept surface of another size stays where it is. The pixels may be
    // those of an earlier picture, so the caller has to paint all of it.
    cairo_surface_t* Take(int width, int height) {
        {
            std::lock_guard lock(m_Mutex);
            if (m_Kept && cairo_image_surface_get_width(m_Kept) == width && cairo_image_surface_get_height(m_Kept) == height)
                return std::exchange(m_Kept, nullptr);
        }
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    // Takes ownership back. The swap keeps the newest surface and leaves the earlier one in the
    // parameter, to be destroyed after the lock is released. A surface in an error state is
    // destroyed instead of being kept.
    void Give(cairo_surface_t* surface) {
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
            std::lock_guard lock(m_Mutex);
            std::swap(m_Kept, surface);
        }
        if (surface) cairo_surface_destroy(surface);
    }
    ~SurfacePool() {
        if (m_Kept) cairo_surface_destroy(m_Kept);
    }

private:
    std::mutex m_Mutex;
    cairo_surface_t* m_Kept = nullptr;
};

SurfacePool& Surfaces() {
    static SurfacePool pool;
    return pool;
}

// A cairo surface holding the picture (premultiplied); the caller destroys it.
cairo_surface_t* SurfaceOf(const Picture& picture) {
    // Reads the pixels by index without a check, so the picture must have passed Whole.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.Width, picture.Height);
    // Cairo asks for a flush before its memory is written directly, and for the mark below once
    // that is done.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.Height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < picture.Width; ++x) {
            const std::uint8_t* in = &picture.Rgba[(static_cast<size_t>(y) * picture.Width + x) * 4];
            const std::uint32_t a = in[3];
            // Rounds down, so a channel does not exceed its alpha, as the premultiplied format
            // requires: 255 under an alpha of 128 gives 128, and 200 gives 100.
            auto pre = [a](std::uint32_t v) { return v * a / 255; };
            row[x] = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// The gate before code that indexes Rgba by width and height; a buffer of another length would be
// read past its end. The product is formed in size_t so that it does not overflow an int.
bool Whole(const Picture& picture) {
    return picture.Width > 0 && picture.Height > 0 && picture.Rgba.size() == static_cast<size_t>(picture.Width) * picture.Height * 4;
}

// PNG lengths and checksums and the zlib trailer store the highest byte first: 640 becomes 00 00
// 02 80.
void PutBigEndian(std::uint8_t* out, std::uint32_t value) {
    for (int shift = 24, i = 0; shift >= 0; shift -= 8, ++i) out[i] = static_cast<std::uint8_t>(value >> shift);
}

// The modulus of both Adler-32 sums.
constexpr std::uint32_t kADLER_BASE = 65521;

// The PNG writer's buffers, kept from one picture to the next: the compressor's state, its
// output and the filtered row. Each picture is an 8-bit RGBA PNG, straight from its pixels:
// each row filtered against the one above (a screen's rows mostly repeat, so they filter to
// zeros) and deflated at zlib's fastest level, in one pass with no surface. The stream is
// deflated raw and wrapped here, so that a row that repeats the one above adds to the checksum
// in a few instructions instead of byte by byte; the bytes are those zlib's own wrapper writes.
class PngEncoder {
public:
    ~PngEncoder() {
        if (m_Started) deflateEnd(&m_Stream);
    }

    bool Write(const Picture& picture, const std::string& path, std::string* error) {
        // Compressed before the file is opened, so a failure here leaves an existing file as it
        // was.
        if (!Deflate(picture, error)) return false;
        static constexpr std::uint8_t kSIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::uint8_t header[13];
        PutBigEndian(header, static_cast<std::uint32_t>(picture.Width));
        PutBigEndian(header + 4, static_cast<std::uint32_t>(picture.Height));
        // Bit depth 8 and colour type 6, which is RGBA, then the standard compression, the
        // standard filters and no interlacing.
        const std::uint8_t rest[5] = {8, 6, 0, 0, 0};
        std::copy(rest, rest + 5, header + 8);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(kSIGNATURE), sizeof kSIGNATURE);
        PutChunk(out, "IHDR", header, sizeof header);
        PutChunk(out, "IDAT", m_Out.get(), m_Size);
        PutChunk(out, "IEND", nullptr, 0);
        out.close();
        // A failed open, write or final flush in close leaves the stream in an error state, so one
        // test covers them all.
        if (!out) {
            if (error) *error = path + ": cannot be written";
            return false;
        }
        return true;
    }

private:
    // The zlib stream of the filtered rows into m_Out, m_Size bytes.
    bool Deflate(const Picture& picture, std::string* error) {
        if (!m_Started) {
            // Negative window bits ask zlib for a raw stream, without its own header and checksum.
            if (deflateInit2(&m_Stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
                if (error) *error = "the compressor did not start";
                return false;
            }
            m_Started = true;
        } else if (deflateReset(&m_Stream) != Z_OK) {
            if (error) *error = "the compressor did not start";
            return false;
        }
        const size_t rowBytes = static_cast<size_t>(picture.Width) * 4;
        // The row has one more byte in front for the filter type.
        if (m_Row.size() != rowBytes + 1) m_Row.assign(rowBytes + 1, 0);
        // zlib's header for its fastest level, the raw stream, then the checksum of the filtered rows.
        const size_t bound = 2 + deflateBound(&m_Stream, static_cast<uLong>((rowBytes + 1) * picture.Height)) + 4;
        // The bound is the worst case for the whole picture, so the loop below needs no refilling
        // of the output. The buffer only grows, and its old bytes are dropped, not copied.
        if (bound > m_Capacity) {
            m_Out.reset(new std::uint8_t[bound]);
            m_Capacity = bound;
        }
        m_Out[0] = 0x78;
        m_Out[1] = 0x01;
        m_Stream.next_out = m_Out.get() + 2;
        // Six bytes are held back, two for the header already written and four for the checksum at
        // the end.
        m_Stream.avail_out = static_cast<uInt>(m_Capacity - 6);
        // The two halves of an Adler-32 checksum, at their defined starting values.
        std::uint32_t a = 1, b = 0;
        int status = Z_OK;
        for (int y = 0; y < picture.Height && status == Z_OK; ++y) {
            const std::uint8_t* line = picture.Rgba.data() + static_cast<size_t>(y) * rowBytes;
            if (y == 0) {
                // The first row has nothing above it and goes unfiltered, as type 0.
                m_Row[0] = 0;
                std::copy(line, line + rowBytes, m_Row.begin() + 1);
                m_Dirty = true;
            } else if (std::memcmp(line, line - rowBytes, rowBytes) == 0) {
                // Filtered against the row above: the filter's byte, then zeros.
                if (m_Dirty) std::fill(m_Row.begin() + 1, m_Row.end(), 0);
                // Through a run of repeated rows the zeros stay in place, so they are filled in
                // only once.
                m_Dirty = false;
                m_Row[0] = 2;
                // The checksum of a 2 followed by zeros: a grows by 2, and b gains a once for the
                // filter byte and once for each zero. From a = 1 and b = 0 with 8 zeros this gives
                // a = 3 and b = 3 + 24 = 27. The row length is reduced first, which keeps the
                // product small.
                a = (a + 2) % kADLER_BASE;
                b = static_cast<std::uint32_t>((b + a + static_cast<std::uint64_t>(a) * (rowBytes % kADLER_BASE)) % kADLER_BASE);
            } else {
                m_Row[0] = 2;
                // The difference wraps modulo 256, and a decoder adds it back the same way: 3
                // under a 5 is stored as 254.
                for (size_t i = 0; i < rowBytes; ++i) m_Row[i + 1] = static_cast<std::uint8_t>(line[i] - line[i - rowBytes]);
                m_Dirty = true;
            }
            // A repeated row has already been added to the sums above; running it through here as
            // well would count it twice.
            if (m_Dirty) {
                const uLong sum = adler32((static_cast<uLong>(b) << 16) | a, m_Row.data(), static_cast<uInt>(m_Row.size()));
                a = static_cast<std::uint32_t>(sum & 0xFFFF);
                b = static_cast<std::uint32_t>(sum >> 16);
            }
            m_Stream.next_in = m_Row.data();
            m_Stream.avail_in = static_cast<uInt>(m_Row.size());
            // Only the last row asks for the end of the stream, and Z_STREAM_END then also stops
            // the loop. With a height of 1 the first row is the last.
            status = deflate(&m_Stream, y + 1 == picture.Height ? Z_FINISH : Z_NO_FLUSH);
        }
        if (status != Z_STREAM_END) {
            if (error) *error = "the picture could not be compressed";
            return false;
        }
        // zlib's count does not include the two header bytes put in by hand.
        m_Size = 2 + m_Stream.total_out;
        PutBigEndian(m_Out.get() + m_Size, (b << 16) | a);
        m_Size += 4;
        return true;
    }

    // The length covers the data only, while the CRC covers the type and the data. The type is an
    // array of five so that a four-letter literal fits with its terminator, which is not written.
    static void PutChunk(std::ofstream& out, const char (&type)[5], const std::uint8_t* data, size_t size) {
        std::uint8_t word[4];
        PutBigEndian(word, static_cast<std::uint32_t>(size));
        out.write(reinterpret_cast<const char*>(word), 4);
        out.write(type, 4);
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
        // IEND has no data. zlib's crc32 answers a null pointer with its starting value, which
        // would throw away the CRC of the type.
        if (size) {
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
            crc = crc32(crc, data, static_cast<uInt>(size));
        }
        PutBigEndian(word, static_cast<std::uint32_t>(crc));
        out.write(reinterpret_cast<const char*>(word), 4);
    }

    z_stream m_Stream{};
    // Set once deflateInit2 has succeeded; later pictures only reset the stream, and the
    // destructor ends it only in that case.
    bool m_Started = false;
    std::unique_ptr<std::uint8_t[]> m_Out;
    // The bytes allocated, while m_Size counts those the current picture uses.
    size_t m_Capacity = 0;
    size_t m_Size = 0;
    std::vector<std::uint8_t> m_Row;
    // Whether the row holds more than zeros after its filter's byte.
    bool m_Dirty = true;
};

// The encoders kept for the pictures of a run, as many as are written at once (two at most).
class EncoderPool {
public:
    // Hands an encoder over completely, so writers working at the same time do not share buffers.
    // When none is spare a new one is made.
    std::unique_ptr<PngEncoder> Take() {
        std::lock_guard lock(m_Mutex);
        if (m_Kept.empty()) return std::make_unique<PngEncoder>();
        std::unique_ptr<PngEncoder> encoder = std::move(m_Kept.back());
        m_Kept.pop_back();
        return encoder;
    }
    void Give(std::unique_ptr<PngEncoder> encoder) {
        std::lock_guard lock(m_Mutex);
        // An encoder beyond the limit is freed with the parameter.
        if (m_Kept.size() < kKEPT) m_Kept.push_back(std::move(encoder));
    }

private:
    static constexpr size_t kKEPT = 2;
    std::mutex m_Mutex;
    std::vector<std::unique_ptr<PngEncoder>> m_Kept;
};

EncoderPool& Encoders() {
    static EncoderPool pool;
    return pool;
}

} // namespace

Color32 Picture::At(int x, int y) const {
    // A point outside reads as transparent black.
    if (x < 0 || y < 0 || x >= Width || y >= Height) return {0, 0, 0, 0};
    // Four bytes for each pixel, row by row: in a picture 10 wide, (3, 2) starts at byte 92.
    const size_t i = (static_cast<size_t>(y) * Width + x) * 4;
    return {Rgba[i], Rgba[i + 1], Rgba[i + 2], Rgba[i + 3]};
}

// Asks the same cache as DrawText, so false means that the character would be drawn as a box.
bool WireframeRenderer::HasGlyph(char32_t character) { return FaceFor(character) != nullptr; }

void WireframeRenderer::MeasureTextWithDrawingFonts(bool on) {
    if (!on) return FontAsset::SetAdvanceSource(nullptr);
    FontAsset::SetAdvanceSource([](char32_t character) -> std::optional<float> {
        // Characters without a face are remembered as empty too. The map outlives switching the
        // source off and on again.
        static std::unordered_map<char32_t, std::optional<float>> known;
        if (auto it = known.find(character); it != known.end()) return it->second;
        std::optional<float> advance;
        if (cairo_font_face_t* face = FaceFor(character)) {
            // Measured large, so that the fraction keeps its digits; the same face DrawText shows.
            constexpr double kSIZE = 100;
            cairo_matrix_t size, identity;
            cairo_matrix_init_scale(&size, kSIZE, kSIZE);
            cairo_matrix_init_identity(&identity);
            cairo_font_options_t* options = cairo_font_options_create();
            // Hinted metrics may be rounded to whole pixels, which would lose the fraction wanted
            // here.
            cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
            cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, options);
            cairo_font_options_destroy(options);
            if (cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS) {
                cairo_text_extents_t extents;
                cairo_scaled_font_text_extents(font, Encode(character).c_str(), &extents);
                // Divided back to a size of 1: an advance of 55.6 at size 100 is stored as 0.556.
                advance = static_cast<float>(extents.x_advance / kSIZE);
            }
            cairo_scaled_font_destroy(font);
        }
        known.emplace(character, advance);
        return advance;
    });
}

DrawnScreen WireframeRenderer::Draw(const WireframeOptions& options) {
    // Done first, because DrawText and the boxes read the positions that this layout leaves
    // behind.
    Canvas::ForceUpdateCanvases();
    Picture picture;
    picture.Width = Screen::Width();
    picture.Height = Screen::Height();
    // A kept surface holds an earlier picture: the opaque background covers all of it.
    cairo_surface_t* surface = Surfaces().Take(picture.Width, picture.Height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, kBACKGROUND.r / 255.0, kBACKGROUND.g / 255.0, kBACKGROUND.b / 255.0, 1);
    cairo_paint(cr);

    // The cameras that draw to the screen: each base camera by depth, then its overlay stack;
    // a camera-mode canvas draws with its camera, the others over every camera.
    std::vector<Camera*> cameras;
    for (Camera* camera : Camera::AllCameras()) {
        // An overlay camera is not taken from this list; it comes in only through the stack of a
        // base camera that draws to the screen.
        if (camera->RenderType() != kCAMERA_RENDER_TYPE::Base || camera->TargetTexture()) continue;
        cameras.push_back(camera);
        for (Camera* overlay : camera->CameraStack())
            if (overlay->IsActiveAndEnabled() && !overlay->TargetTexture()) cameras.push_back(overlay);
    }
    std::vector<Canvas*> roots;
    std::unordered_map<const Camera*, std::vector<Canvas*>> byCamera;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        if (!Painter::IsSortingCanvas(canvas)) continue;
        const Canvas* root = canvas->IsRootCanvas() ? canvas : canvas->RootCanvas();
        const Camera* camera = root && root->RenderMode() == kRENDER_MODE::ScreenSpaceCamera ? root->WorldCamera() : nullptr;
        // A canvas whose camera is not among those drawing falls back to the roots, so it is still
        // drawn, over the cameras.
        if (camera && std::find(cameras.begin(), cameras.end(), camera) != cameras.end()) byCamera[camera].push_back(canvas);
        else roots.push_back(canvas);
    }
    // Canvases of equal order keep the order in which ActiveCanvases gave them.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->EffectiveSortingOrder() < b->EffectiveSortingOrder(); });
    Painter painter(cr, picture.Height, options);
    // Indexing the map gives an empty list for a camera without canvases.
    for (Camera* camera : cameras) painter.DrawCamera(camera, byCamera[camera]);
    for (Canvas* canvas : roots) painter.DrawCanvas(canvas);
    picture.GlyphsDrawn = painter.GlyphsDrawn;
    picture.GlyphsBoxed = painter.GlyphsBoxed;
    picture.WorldObjects = std::move(painter.WorldObjects);

    // Ends only the context; the surface has its own reference and goes on into the result.
    cairo_destroy(cr);
    DrawnScreen drawn;
    // Ownership passes to the result, whose Release returns the surface to the pool. Its picture
    // has a size, counts and records but no pixels until TakePicture copies them.
    drawn.m_Surface = surface;
    drawn.m_Picture = std::move(picture);
    return drawn;
}

Picture WireframeRenderer::Render(const WireframeOptions& options) { return Draw(options).TakePicture(); }

// The source is left without a surface, so its destructor does not give back the one that moved.
DrawnScreen::DrawnScreen(DrawnScreen&& other) noexcept
    : m_Surface(std::exchange(other.m_Surface, nullptr)), m_Picture(std::move(other.m_Picture)) {}

DrawnScreen& DrawnScreen::operator=(DrawnScreen&& other) noexcept {
    // Without this test, assigning an object to itself would give its surface away.
    if (this != &other) {
        Release();
        m_Surface = std::exchange(other.m_Surface, nullptr);
        m_Picture = std::move(other.m_Picture);
    }
    return *this;
}

DrawnScreen::~DrawnScreen() { Release(); }

void DrawnScreen::Release() {
    // The member is cleared as the surface is given back, so a second call does nothing.
    if (m_Surface) Surfaces().Give(static_cast<cairo_surface_t*>(std::exchange(m_Surface, nullptr)));
}

Picture DrawnScreen::TakePicture() {
    Picture picture;
    TakePicture(picture);
    return picture;
}

void DrawnScreen::TakePicture(Picture& into) {
    // The size has to be in place before CopyPixels, which reads it from the picture it fills.
    into.Width = m_Picture.Width;
    into.Height = m_Picture.Height;
    into.GlyphsDrawn = m_Picture.GlyphsDrawn;
    into.GlyphsBoxed = m_Picture.GlyphsBoxed;
    into.WorldObjects = std::move(m_Picture.WorldObjects);
    // Leaves this screen empty, so a second call returns a picture of size 0 without pixels.
    m_Picture = {};
    if (m_Surface) {
        CopyPixels(static_cast<cairo_surface_t*>(m_Surface), into);
        // Given back at once rather than in the destructor, so the next Draw can reuse it.
        Release();
    } else {
        into.Rgba.clear();
    }
}

Picture WireframeRenderer::Scaled(const Picture& picture, int width) {
    Picture out;
    if (!Whole(picture) || width <= 0) return out;
    out.Width = width;
    // Keeps the proportions, with at least one row: 1920 by 1080 at a width of 320 gives a height
    // of 180.
    out.Height = std::max(1, static_cast<int>(std::lround(static_cast<double>(picture.Height) * width / picture.Width)));
    out.Rgba.resize(static_cast<size_t>(out.Width) * out.Height * 4);
    // Each pixel the average of the source pixels it covers, weighted by their
    // alpha, read straight from the pixels rather than through another surface
    // of the whole screen, a source row at a time into the sums of its columns.
    auto span = [](int at, int to, int from) {
        // The source range behind one output pixel, its end excluded. From 10 to 4 the ranges are
        // 0-2, 2-5, 5-7 and 7-10, without gap or overlap. When enlarging, the maximum keeps one
        // source pixel in each range, so pixels repeat. The products are 64-bit so that large
        // sizes do not overflow.
        const int first = static_cast<int>(static_cast<int64_t>(at) * from / to);
        const int last = std::max(first + 1, static_cast<int>(static_cast<int64_t>(at + 1) * from / to));
        return std::pair{first, std::min(last, from)};
    };
    // The column ranges are the same for all rows, so they are worked out once.
    std::vector<std::pair<int, int>> columns(static_cast<size_t>(out.Width));
    for (int ox = 0; ox < out.Width; ++ox) columns[static_cast<size_t>(ox)] = span(ox, out.Width, picture.Width);
    std::vector<std::uint64_t> sums(static_cast<size_t>(out.Width) * 4);
    for (int oy = 0; oy < out.Height; ++oy) {
        const auto [y0, y1] = span(oy, out.Height, picture.Height);
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* row = &picture.Rgba[static_cast<size_t>(y) * picture.Width * 4];
            std::uint64_t* sum = sums.data();
            for (int ox = 0; ox < out.Width; ++ox, sum += 4) {
                const auto [x0, x1] = columns[static_cast<size_t>(ox)];
                std::uint64_t r = 0, g = 0, b = 0, a = 0;
                for (const std::uint8_t* p = row + static_cast<size_t>(x0) * 4; p < row + static_cast<size_t>(x1) * 4; p += 4) {
                    // Weighting by alpha keeps the colour of clear pixels out of the average:
                    // opaque red beside a clear pixel gives full red at alpha 128, not a darkened
                    // red.
                    r += std::uint64_t(p[0]) * p[3];
                    g += std::uint64_t(p[1]) * p[3];
                    b += std::uint64_t(p[2]) * p[3];
                    a += p[3];
                }
                sum[0] += r;
                sum[1] += g;
                sum[2] += b;
                sum[3] += a;
            }
        }
        const std::uint64_t rows = static_cast<std::uint64_t>(y1 - y0);
        const std::uint64_t* sum = sums.data();
        std::uint8_t* o = &out.Rgba[static_cast<size_t>(oy) * out.Width * 4];
        for (int ox = 0; ox < out.Width; ++ox, sum += 4, o += 4) {
            // The number of source pixels covered, at least 1 because no range is empty, so the
            // alpha can be divided by it.
            const std::uint64_t count = rows * static_cast<std::uint64_t>(columns[static_cast<size_t>(ox)].second - columns[static_cast<size_t>(ox)].first);
            const std::uint64_t r = sum[0], g = sum[1], b = sum[2], a = sum[3];
            // Adding half the divisor rounds to the nearest value. Where the alphas sum to 0 there
            // is no colour to find, and the channel is set to 0.
            o[0] = a ? static_cast<std::uint8_t>((r + a / 2) / a) : 0;
            o[1] = a ? static_cast<std::uint8_t>((g + a / 2) / a) : 0;
            o[2] = a ? static_cast<std::uint8_t>((b + a / 2) / a) : 0;
            o[3] = static_cast<std::uint8_t>((a + count / 2) / count);
        }
    }
    return out;
}

Picture WireframeRenderer::ContactSheet(const std::vector<SheetEntry>& entries, int columns) {
    Picture sheet;
    // Also keeps the divisions by columns below from dividing by zero.
    if (entries.empty() || columns <= 0) return sheet;
    constexpr int kGAP = 12;
    constexpr double kCAPTION_SIZE = 13;
    constexpr int kCAPTION_LINE = 17;
    // All cells share the size of the largest thumbnail and the longest caption, so rows and
    // columns line up.
    int cellWidth = 0, cellHeight = 0;
    size_t captionLines = 0;
    for (const SheetEntry& entry : entries) {
        cellWidth = std::max(cellWidth, entry.Thumbnail.Width);
        cellHeight = std::max(cellHeight, entry.Thumbnail.Height);
        captionLines = std::max(captionLines, entry.Caption.size());
    }
    // Leaves room for captions under narrow thumbnails.
    cellWidth = std::max(cellWidth, 120);
    // Includes the gap below the row: 90 pixels of thumbnail and two caption lines give 90 + 4 +
    // 34 + 12 = 140.
    const int rowHeight = cellHeight + 4 + static_cast<int>(captionLines) * kCAPTION_LINE + kGAP;
    // With fewer entries than columns the sheet is only as wide as the entries need.
    const int used = std::min<int>(columns, static_cast<int>(entries.size()));
    // Rounds up: 7 entries in 3 columns take 3 rows.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    sheet.Width = kGAP + used * (cellWidth + kGAP);
    sheet.Height = kGAP + rows * rowHeight;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.Width, sheet.Height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.12);
    cairo_paint(cr);
    for (size_t i = 0; i < entries.size(); ++i) {
        const SheetEntry& entry = entries[i];
        // Entries fill a row from left to right before the next begins: in 3 columns of cells 120
        // wide, entry 4 stands in the second column at x = 12 + 132 = 144.
        const double x = kGAP + static_cast<double>(i % columns) * (cellWidth + kGAP);
        const double y = kGAP + static_cast<double>(i / columns) * rowHeight;
        // An entry without a usable picture keeps its cell and its captions.
        if (Whole(entry.Thumbnail)) {
            cairo_surface_t* thumb = SurfaceOf(entry.Thumbnail);
            cairo_set_source_surface(cr, thumb, x, y);
            cairo_paint(cr);
            // The context holds its own reference while the thumbnail is its source, so this one
            // can be dropped now.
            cairo_surface_destroy(thumb);
            cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
            cairo_set_line_width(cr, 1);
            // The border runs in the ring of pixels just outside the thumbnail and hides none of
            // it.
            cairo_rectangle(cr, x - 0.5, y - 0.5, entry.Thumbnail.Width + 1, entry.Thumbnail.Height + 1);
            cairo_stroke(cr);
        }
        // Captions stay in their cell.
        cairo_save(cr);
        // The gap is left out of the clip, so a long caption stops before the next cell.
        cairo_rectangle(cr, x, y, cellWidth, rowHeight - kGAP);
        cairo_clip(cr);
        for (size_t line = 0; line < entry.Caption.size(); ++line) {
            cairo_set_font_face(cr, SharedFonts().Latin);
            cairo_set_font_size(cr, kCAPTION_SIZE);
            if (line == 0) cairo_set_source_rgb(cr, 1, 1, 1);
            else cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
            // Measured from the common cell height, so captions in a row start level under
            // thumbnails of different heights.
            cairo_move_to(cr, x, y + cellHeight + 4 + kCAPTION_SIZE + static_cast<double>(line) * kCAPTION_LINE);
            cairo_show_text(cr, entry.Caption[line].c_str());
        }
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    CopyPixels(surface, sheet);
    cairo_surface_destroy(surface);
    return sheet;
}

bool WireframeRenderer::WritePng(const Picture& picture, const std::string& path, std::string* error) {
    if (!Whole(picture)) {
        if (error) *error = "the picture is empty";
        return false;
    }
    std::unique_ptr<PngEncoder> encoder = Encoders().Take();
    const bool written = encoder->Write(picture, path, error);
    // Returned after a failure as well, since Deflate resets the stream before the next picture.
    Encoders().Give(std::move(encoder));
    return written;
}

std::optional<Picture> WireframeRenderer::ReadPng(const std::string& path, std::string* error) {
    // A file holds only pixels, so the glyph counts and the world objects keep their defaults.
    if (std::optional<RgbaImage> image = PngCodec::ReadFile(path, error)) return Picture{image->Width, image->Height, std::move(image->Rgba)};
    return std::nullopt;
}

} // namespace engine
