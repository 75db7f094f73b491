/*
 * Loads the per-platform version lists from the server, checks them and uploads them again as
 * JSON. ParseToPlatform and BuildPlatformDocument mirror each other: versions are keyed by name,
 * and a state is text in the document but an index in memory. Requests answer through callbacks
 * that update the load flag or the upload counters, so callers read progress from those members.
 * The callbacks hold a weak handle to the object and do nothing once it is gone.
 */
#include "client/tools/PlatformVersionSetting.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/Format.h"
#include "platform/RecordMapping.h"
#include "platform/TextUtil.h"

namespace {

// {0} takes the platform name and {1} the version code. The text says that no project version
// matches and asks whether to go on anyway.
constexpr const char* kESSENTIAL_MESSAGE =
    "당신이 셋팅한 \n {0} ESSENTIAL_VERSION : {1}\n에 맞는 프로젝트의 버전이 존재하지 않습니다. \n 그래도 진행하시겠습니까?";
constexpr const char* kREVIEW_MESSAGE =
    "당신이 셋팅한 \n {0} REVIEW_VERSION : {1}\n에 맞는 프로젝트의 버전이 존재하지 않습니다. \n 그래도 진행하시겠습니까?";

// Text that is not in kARRAY_STATE, or a node that is not a string, becomes state 0 instead of
// failing the load.
int StateOf(const platform::JSONNode& state) {
    if (!state.IsString()) return 0;
    const std::string text = state.Value();
    for (size_t i = 0; i < PlatformVersionSetting::kARRAY_STATE.size(); ++i)
        if (text == PlatformVersionSetting::kARRAY_STATE[i]) return static_cast<int>(i);
    return 0;
}

// The reverse of StateOf. An index out of range is written as the first name, so the document only
// ever holds names from the table.
const char* StateName(int state) {
    if (state < 0 || state >= static_cast<int>(PlatformVersionSetting::kARRAY_STATE.size())) return PlatformVersionSetting::kARRAY_STATE[0];
    return PlatformVersionSetting::kARRAY_STATE[static_cast<size_t>(state)];
}

bool HasCode(const std::vector<BaseVersionData>& list, int code) {
    return std::any_of(list.begin(), list.end(), [code](const BaseVersionData& entry) { return entry.VERSION_CODE == code; });
}

} // namespace

// m_Alive is the handle that callbacks watch: it dies with this object, and their weak pointers
// expire. The first object built becomes m_Instance, and later ones do not replace it while it
// lives.
PlatformVersionSetting::PlatformVersionSetting() : m_Alive(std::make_shared<PlatformVersionSetting*>(this)) {
    if (!m_Instance) m_Instance = this;
}

PlatformVersionSetting::~PlatformVersionSetting() {
    // Only the registered object clears the pointer, so destroying another one leaves it in place.
    if (m_Instance == this) m_Instance = nullptr;
}

void PlatformVersionSetting::Initialization() {
    if (m_IsInit) return;
    // Set before the request is sent, so further calls do not load again until ResetBool clears
    // it.
    m_IsInit = true;
    UpdatePlatformData();
}

void PlatformVersionSetting::UpdatePlatformData() {
    m_IsServerDataLoad = false;
    std::weak_ptr<PlatformVersionSetting*> alive = m_Alive;
    m_PlatformDataUploader.ReqLoadServerPlatform([alive](platform::JSONNode document) {
        const auto self = alive.lock();
        if (!self) return;
        PlatformVersionSetting& setting = **self;
        // The platforms may sit under a PLATFORM member or directly at the top of the document.
        setting.ParseToPlatform(document.HasKey("PLATFORM") ? document["PLATFORM"] : document);
        setting.m_IsServerDataLoad = true;
    });
}

void PlatformVersionSetting::ParseToPlatform(platform::JSONNode node) {
    // Cleared before the check, so a failed load leaves both lists empty, while the essential and
    // review numbers keep their earlier values.
    ResetList();
    if (!node.IsObject()) {
        engine::Log::Error("Error:: Platform Version Setting Load Failed");
        return;
    }
    ParseToPlatformData(node.Remove("AOS"), true);
    ParseToPlatformData(node.Remove("IOS"), false);
}

void PlatformVersionSetting::ParseToPlatformData(platform::JSONNode platformNode, bool isAos) {
    if (!platformNode.IsObject()) return;
    (isAos ? m_AosEssentialVersion : m_IosEssentialVersion) = platformNode["ESSENTIAL_VERSION"].AsInt();
    (isAos ? m_AosReviewVersion : m_IosReviewVersion) = platformNode["REVIEW_VERSION"].AsInt();
    platform::JSONNode versions = platformNode.Remove("VERSION");
    engine::Log::Info(std::string("Parse ") + (isAos ? "AOS" : "IOS") + " Node : " + versions.ToString());
    std::vector<BaseVersionData>& list = isAos ? m_ListOfAosVersionData : m_ListOfIosVersionData;
    for (auto& [name, entry] : versions.Members()) {
        // Taken out before FromJSON maps the entry, because the document holds a name and the
        // record an integer. The index found here is stored after the mapping; the text equal to
        // kARRAY_STATE[1], for instance, becomes 1.
        const int state = StateOf(entry.Remove("STATE"));
        BaseVersionData record;
        platform::FromJSON(entry, record);
        // The three numbers are read again after the mapping, so these AsInt results are the ones
        // kept.
        record.SERVER_VERSION = entry["SERVER_VERSION"].AsInt();
        record.BUNDLE_VERSION = entry["BUNDLE_VERSION"].AsInt();
        record.VERSION_CODE = entry["VERSION_CODE"].AsInt();
        record.VERSION_NAME = name;
        record.STATE = state;
        list.push_back(std::move(record));
    }
}

platform::JSONNode PlatformVersionSetting::GetCheckServerJson() {
    platform::JSONNode node = platform::JSONNode::NewObject();
    node.Set("EDDT", platform::JSONNode(0));
    node.Set("FORMAT", platform::JSONNode("yy-dd HH:MM"));
    node.Set("STDT", platform::JSONNode(0));
    node.Set("TYPE", platform::JSONNode(0));
    return node;
}

// The name is matched without regard to case. Any platform other than AOS and IOS gives an empty
// node, which the upload tests with IsNone.
platform::JSONNode PlatformVersionSetting::BuildPlatformDocument(const std::string& platformName) const {
    const std::string name = platform::ToUpperInvariant(platformName);
    if (name != "AOS" && name != "IOS") return {};
    const bool isAos = name == "AOS";
    platform::JSONNode document = platform::JSONNode::NewObject();
    if (m_IsAddedCheckServerNode) document.Set("CHECK_SERVER", GetCheckServerJson());
    document.Set("ESSENTIAL_VERSION", platform::JSONNode(isAos ? m_AosEssentialVersion : m_IosEssentialVersion));
    document.Set("REVIEW_VERSION", platform::JSONNode(isAos ? m_AosReviewVersion : m_IosReviewVersion));
    // ParseToPlatformData does not read the URL, so it has to be set apart from loading.
    document.Set("URL", platform::JSONNode(isAos ? m_AosURL : m_IosURL));
    platform::JSONNode versions = platform::JSONNode::NewObject();
    for (const BaseVersionData& entry : isAos ? m_ListOfAosVersionData : m_ListOfIosVersionData) {
        platform::JSONNode node = platform::JSONNode::NewObject();
        node.Set("BUNDLE_VERSION", platform::JSONNode(entry.BUNDLE_VERSION));
        node.Set("SERVER_VERSION", platform::JSONNode(entry.SERVER_VERSION));
        node.Set("STATE", platform::JSONNode(StateName(entry.STATE)));
        node.Set("VERSION_CODE", platform::JSONNode(entry.VERSION_CODE));
        // The version name is the member key, as ParseToPlatformData expects, so names need to be
        // unique within a platform.
        versions.Set(entry.VERSION_NAME, node);
    }
    document.Set("VERSION", versions);
    return document;
}

void PlatformVersionSetting::UploadServerPlatform() {
    // The counters are set once for both uploads, and passing false below keeps the second call
    // from starting the count over.
    m_TotalUploadCount = 2;
    m_CurrentUploadCount = 0;
    UploadServerPlatform("AOS", false);
    UploadServerPlatform("IOS", false);
}

void PlatformVersionSetting::UploadServerPlatform(const std::string& platformName, bool isInit) {
    // True is for uploading one platform alone, which then counts as 1 of 1.
    if (isInit) {
        m_TotalUploadCount = 1;
        m_CurrentUploadCount = 0;
    }
    const platform::JSONNode document = BuildPlatformDocument(platformName);
    if (document.IsNone()) return;
    const std::string text = document.ToString();
    engine::Log::Info("Upload Json : " + text);
    std::weak_ptr<PlatformVersionSetting*> alive = m_Alive;
    m_PlatformDataUploader.ReqUploadServerPlatform(platform::ToUpperInvariant(platformName), text, [alive](bool isError) {
        const auto self = alive.lock();
        if (!self) return;
        PlatformVersionSetting& setting = **self;
        if (isError) setting.m_IsUploadError = true;
        ++setting.m_CurrentUploadCount;
    });
}

bool PlatformVersionSetting::CheckValidVersion(std::string& error) const {
    error.clear();
    // The second check runs only if the first passes. This matters because each check clears the
    // message first, so a failed Aos check keeps its text.
    return CheckValidVersion("Aos", error) && CheckValidVersion("Ios", error);
}

// Each number must equal the code of some listed version: with codes 10 and 12, an essential
// version of 11 fails even though a newer one exists. The essential version is tested first, so
// its message wins when both are absent. An unknown platform has an empty list and therefore
// fails.
bool PlatformVersionSetting::CheckValidVersion(const std::string& platformName, std::string& errorMessage) const {
    errorMessage.clear();
    const std::string name = platform::ToUpperInvariant(platformName);
    static const std::vector<BaseVersionData> kNONE;
    const std::vector<BaseVersionData>& list = name == "AOS" ? m_ListOfAosVersionData : name == "IOS" ? m_ListOfIosVersionData : kNONE;
    const int essential = name == "AOS" ? m_AosEssentialVersion : name == "IOS" ? m_IosEssentialVersion : 0;
    const int review = name == "AOS" ? m_AosReviewVersion : name == "IOS" ? m_IosReviewVersion : 0;
    if (!HasCode(list, essential)) {
        errorMessage = platform::Format(kESSENTIAL_MESSAGE, {name, essential});
        return false;
    }
    if (!HasCode(list, review)) {
        errorMessage = platform::Format(kREVIEW_MESSAGE, {name, review});
        return false;
    }
    return true;
}

std::string PlatformVersionSetting::ShowUploadResult() const {
    return std::to_string(m_CurrentUploadCount) + " of " + std::to_string(m_TotalUploadCount) + " platform documents uploaded" +
           (m_IsUploadError ? ", some failed" : "");
}

// Lets Initialization load again. The lists stay filled until the next answer is parsed.
void PlatformVersionSetting::ResetBool() {
    m_IsInit = false;
    m_IsServerDataLoad = false;
}

// Parsing appends to the lists, so without this a second load would repeat the entries of the
// first.
void PlatformVersionSetting::ResetList() {
    m_ListOfAosVersionData.clear();
    m_ListOfIosVersionData.clear();
}
