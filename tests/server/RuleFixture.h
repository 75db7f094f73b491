#pragma once
// A signed-in sample account whose stored state a test reads and sets directly.
#include <initializer_list>
#include <string>
#include <utility>

#include "ServerFixture.h"

namespace servertest {

class RuleFixture : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        m_Token = SignIn();
        m_UserId = UserOf("vt-user-0001");
    }

    Answer Call(const std::string& path, const std::string& body = "{}") { return Game(path, m_Token, body); }
    // Moves the server's clock on, signing in again so that the session outlives the wait.
    void Advance(int64_t milliseconds) {
        m_Now += milliseconds;
        m_Token = SignIn();
    }

    JSONNode Member(const std::string& member) { return m_Server->PlayerState(m_UserId)[member]; }
    void SetMember(const std::string& member, const std::string& json) {
        ASSERT_TRUE(m_Server->SetPlayerMember(m_UserId, member, JSONNode::Parse(json))) << member;
    }

    int64_t Held(int64_t tid) {
        for (const JSONNode& item : Member("itemList").Children())
            if (item["tid"].AsLong() == tid) return item["count"].AsLong();
        return 0;
    }
    // Sets the counts of some items, keeping the others.
    void Give(std::initializer_list<std::pair<int64_t, int64_t>> counts) {
        JSONNode list = JSONNode::NewArray();
        for (const JSONNode& item : Member("itemList").Children()) {
            bool replaced = false;
            for (const auto& [tid, count] : counts) replaced = replaced || item["tid"].AsLong() == tid;
            if (!replaced) list.Add(item);
        }
        for (const auto& [tid, count] : counts) {
            JSONNode item = JSONNode::NewObject();
            item.Set("tid", tid);
            item.Set("count", count);
            item.Set("updateDate", 0);
            list.Add(item);
        }
        ASSERT_TRUE(m_Server->SetPlayerMember(m_UserId, "itemList", list));
    }

    // An owned record by its unique id ("esperId", "guideId" or "chipsetId").
    JSONNode Record(const std::string& member, const std::string& idKey, const std::string& id) {
        for (const JSONNode& record : Member(member).Children())
            if (record[idKey].Value() == id) return record;
        return {};
    }
    // The record of a stored list whose `key` is `value` ("listGroup", "groupId").
    JSONNode Find(const std::string& member, const char* key, int64_t value) {
        for (const JSONNode& record : Member(member).Children())
            if (record[key].AsLong() == value) return record;
        return {};
    }
    JSONNode Esper(const std::string& id) { return Record("esperList", "esperId", id); }
    JSONNode Guide(const std::string& id) { return Record("guideList", "guideId", id); }
    JSONNode Chipset(const std::string& id) { return Record("chipsetList", "chipsetId", id); }

    // Sum of the rewards of an item in an answer's "viewRewardList".
    static int64_t Rewarded(const Answer& answer, int64_t tid) {
        int64_t total = 0;
        for (const JSONNode& reward : answer.Data()["viewRewardList"].Children())
            if (reward["tid"].AsLong() == tid) total += reward["count"].AsLong();
        return total;
    }

    std::string m_Token;
    std::string m_UserId;
};

} // namespace servertest
