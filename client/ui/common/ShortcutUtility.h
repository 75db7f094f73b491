#pragma once
#include <functional>

// The way to the shop when the player lacks a currency.
class ShortcutUtility {
public:
    using Action = std::function<void()>;
    static constexpr int kTEXT_GO_TO_SHOP = 348033;
    static constexpr int kTEXT_NO_SHOP = 333039;

    // False when the player owns at least qty of currency. Otherwise true, after
    // offering the shop for the currencies it sells (confirm moves there, then
    // runs onConfirm) or noticing that the chips are not sold.
    static bool TryOpenShop(int currency, int qty, Action onConfirm, Action onCancel);
};
