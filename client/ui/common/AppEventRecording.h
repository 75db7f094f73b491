#pragma once

// Whether the app events that taps build are kept (AppEventManager::BuiltEvents).
// Test programs keep them to check a screen's events; a running client never does.
// A header of its own, so that a test's support code need not pull in the manager's.
void SetAppEventRecording(bool isRecording);
