/*
 * Runs two render passes one after the other: the first copies the camera's colour target into a
 * texture and publishes it under a global shader name, the second draws filtered objects back into
 * the camera's target. Create must run before AddRenderPasses, since it builds the passes that are
 * queued. Within a pass, OnCameraSetup prepares what Configure then publishes or binds, and
 * Execute records the commands.
 */
#include "client/services/render/CustomGrabPassFeature.h"

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"

using namespace engine;

CustomGrabPassFeature::CustomGrabPassFeature(std::string name) : CustomGrabPassFeature(std::move(name), Settings()) {}

CustomGrabPassFeature::CustomGrabPassFeature(std::string name, Settings settings)
    : ScriptableRendererFeature(std::move(name)), _settings(std::move(settings)) {}

CustomGrabPassFeature::GrabPass::GrabPass(int passEvent, std::string globalProperty, kDOWNSAMPLING downsamplingMethod)
    : _globalProperty(std::move(globalProperty)), _downsamplingMethod(downsamplingMethod) {
    renderPassEvent = passEvent;
}

// The copy holds colour only, so it drops multisampling and depth. Sizes use integer division: a
// 1920x1080 target becomes 960x540 with x2Bilinear and 480x270 with either x4 method, and a width
// of 1919 halves to 959.
RenderTextureDescriptor CustomGrabPassFeature::GrabPass::CopyDescriptor(RenderTextureDescriptor target,
                                                                        kDOWNSAMPLING downsamplingMethod) {
    target.MsaaSamples = 1;
    target.DepthBufferBits = 0;
    int divisor = 1;
    if (downsamplingMethod == kDOWNSAMPLING::x2Bilinear) divisor = 2;
    if (downsamplingMethod == kDOWNSAMPLING::x4Box || downsamplingMethod == kDOWNSAMPLING::x4Bilinear) divisor = 4;
    target.Width /= divisor;
    target.Height /= divisor;
    return target;
}

void CustomGrabPassFeature::GrabPass::OnCameraSetup(CommandBuffer&, RenderingData& renderingData) {
    if (!renderingData.camera) return;
    RenderTextureDescriptor descriptor = CopyDescriptor(renderingData.camera->TargetDescriptor(), _downsamplingMethod);
    // An unchanged descriptor keeps the texture, which avoids a new allocation for every camera
    // setup. Cameras with differing targets that share this pass make it rebuild at each switch.
    if (_destination && _destination->Descriptor() == descriptor) return;
    _destination = std::make_shared<RenderTexture>(_globalProperty, descriptor);
    _destination->SetFilterMode(kFILTER_MODE::Bilinear);
    _destination->SetWrapMode(kTEXTURE_WRAP_MODE::Clamp);
    _destination->SetAnisoLevel(1);
    _destination->SetMipMapBias(0);
    _destination->Create();
}

void CustomGrabPassFeature::GrabPass::Configure(CommandBuffer&, const RenderTextureDescriptor&) {
    // Set on every Configure, because OnCameraSetup may just have replaced the texture and the
    // global name must point to the new one.
    Shader::SetGlobalTexture(_globalProperty, _destination);
}

void CustomGrabPassFeature::GrabPass::Execute(ScriptableRenderContext& context, RenderingData& renderingData) {
    auto cmd = CommandBufferPool::Get(PASS_NAME);
    cmd->BeginSample(PASS_NAME);
    cmd->Blit(renderingData.cameraColorTarget, _destination);
    cmd->EndSample(PASS_NAME);
    // The buffer goes back to the pool only after the context has taken its commands.
    context.ExecuteCommandBuffer(*cmd);
    CommandBufferPool::Release(cmd);
}

CustomGrabPassFeature::FilteredRenderPass::FilteredRenderPass(int passEvent, std::vector<std::string> shaderTagIdList,
                                                              int layerMask)
    : _shaderTagIdList(std::move(shaderTagIdList)) {
    renderPassEvent = passEvent;
    _filteringSettings.LayerMask = layerMask;
}

void CustomGrabPassFeature::FilteredRenderPass::OnCameraSetup(CommandBuffer&, RenderingData& renderingData) {
    // Kept here because Configure is not given the rendering data.
    _cameraColorTargetHandle = renderingData.cameraColorTarget;
}

void CustomGrabPassFeature::FilteredRenderPass::Configure(CommandBuffer&, const RenderTextureDescriptor&) {
    if (_cameraColorTargetHandle) ConfigureTarget(_cameraColorTargetHandle);
}

void CustomGrabPassFeature::FilteredRenderPass::Execute(ScriptableRenderContext& context, RenderingData& renderingData) {
    // Reached when every tag in the settings was empty, as Create drops those.
    if (_shaderTagIdList.empty()) return;
    DrawingSettings drawing;
    drawing.ShaderPassNames = _shaderTagIdList;
    drawing.Sorting = renderingData.defaultSorting;
    drawing.PerObjectLightProbe = true;
    drawing.PerObjectReflectionProbe = true;
    auto cmd = CommandBufferPool::Get("FilteredRenderPass");
    cmd->BeginSample("FilteredRenderPass");
    cmd->DrawRenderers(drawing, _filteringSettings);
    cmd->EndSample("FilteredRenderPass");
    context.ExecuteCommandBuffer(*cmd);
    CommandBufferPool::Release(cmd);
}

void CustomGrabPassFeature::Create() {
    std::vector<std::string> tags;
    for (const std::string& tag : _settings.shaderTagStrings)
        if (!tag.empty()) tags.push_back(tag);
    _grabPass = std::make_unique<GrabPass>(_settings.passEvent, _settings.Texture2DPropertyName, _settings.downsamplingMethod);
    // One event later than the grab, so the copy is filled before objects that sample it are
    // drawn.
    _renderPass = std::make_unique<FilteredRenderPass>(_settings.passEvent + 1, std::move(tags), _settings.layerMask);
}

// The renderer gets raw pointers while this feature keeps ownership; calling Create again destroys
// the passes queued earlier. Without a camera the type test is skipped and both passes are queued.
void CustomGrabPassFeature::AddRenderPasses(ScriptableRenderer& renderer, RenderingData& renderingData) {
    if (renderingData.camera) {
        kCAMERA_TYPE type = renderingData.camera->CameraType();
        if (type == kCAMERA_TYPE::Preview || type == kCAMERA_TYPE::Reflection) return;
    }
    renderer.EnqueuePass(_grabPass.get());
    renderer.EnqueuePass(_renderPass.get());
}
