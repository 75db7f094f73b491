#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

// Badge images shown while a node of the badge tree is lit. The images are the
// template's; the node is found by key each time, so no component keeps a
// node alive or reaches one the manager has dropped.
class RedDotComponentBase : public SBehaviour {
public:
    // Shows or hides every image that still exists.
    void UpdateVisuals(bool isActive);
    std::vector<engine::Ref<engine::SceneObject>> m_RedDotImage;
};

// Follows one fixed key while enabled.
class RedDotAutomaticComponent : public RedDotComponentBase {
public:
    std::string m_RedDotKey;
    // The key of the node followed; empty while unbound.
    const std::string& BoundKey() const { return m_Node; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_Node;
};

// Follows one key made from its template and ids its owner gives (list cells,
// tabs); rebinds on each Initialize.
class RedDotManualComponent : public RedDotComponentBase {
public:
    // A composite format ("{0}", "{1}") the ids fill.
    std::string m_RedDotKey;
    void Initialize(const std::vector<int64_t>& ids);
    void ClearListener();
    const std::string& BoundKey() const { return m_Node; }

protected:
    void OnDestroy() override;

private:
    std::string m_Node;
    bool m_Listening = false;
};

// Lit while any lit leaf key concerns the owner's current value; re-tested on
// every change of the lit leaves and of the value.
class RedDotConditionalComponent : public RedDotComponentBase {
public:
    template <typename T1, typename T2>
    void Initialize(std::function<T1()> getCurrentUiValueFunc, std::function<void(std::function<void(T2)>)> subscribeToUiChanges,
                    std::function<void(std::function<void(T2)>)> unsubscribeFromUiChanges,
                    std::function<bool(const std::vector<int64_t>&, const T1&)> filterLogic,
                    std::function<std::vector<int64_t>(const std::string&)> keyParserFunc) {
        m_IsConditionMetFunc = [getCurrentUiValueFunc, filterLogic, keyParserFunc, this] {
            const T1 value = getCurrentUiValueFunc();
            for (const std::string& key : ActiveLeafKeys()) {
                const std::vector<int64_t> ids = keyParserFunc(key);
                if (!ids.empty() && filterLogic(ids, value)) return true;
            }
            return false;
        };
        SubscribeToActiveList();
        std::function<void(T2)> handler = [this](T2) { ReEvaluateConditions(); };
        if (subscribeToUiChanges) subscribeToUiChanges(handler);
        if (unsubscribeFromUiChanges) m_UnsubscribeUiAction = [unsubscribeFromUiChanges, handler] { unsubscribeFromUiChanges(handler); };
        ReEvaluateConditions();
    }
    void ReEvaluateConditions();
    ~RedDotConditionalComponent() override;

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
    std::vector<std::string> ActiveLeafKeys() const;
    void SubscribeToActiveList();

    std::function<bool()> m_IsConditionMetFunc;
    std::function<void()> m_UnsubscribeUiAction;
};
