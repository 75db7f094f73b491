#pragma once

// How a styled toast looks; ToastPopup does the styling.
enum class ToastStyle { Default = 0, AIChat = 1 };
