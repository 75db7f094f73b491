/*
 * Sends the attendance update and attendance list requests, which add no body fields here and
 * differ only in their endpoint.
 */
#include "client/services/net/NetworkManager.h"

void NetworkManager::ReqAttendanceUpdate(OnRequestHandler callback) {
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kATTENDANCE_UPDATE), Merged(std::move(callback)));
}

void NetworkManager::ReqAttendanceList(OnRequestHandler callback) {
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kATTENDANCE_LIST), Merged(std::move(callback)));
}
