#pragma once
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "client/data/tables/TableQuery.h"

class ShopData;
class ShopFlashSaleData;
struct ShopMajorClass;
struct ShopProductListData;
struct ShopStepClass;
struct ShopSubClass;

// The queries of the shop tables.
class ShopQueries : public TableQuery<ShopQueries> {
public:
    using ShopMajorClass = ::ShopMajorClass;
    using ShopSubClass = ::ShopSubClass;
    using ShopStepClass = ::ShopStepClass;
    static ShopStepClass ShopStepCollectionKey(const ShopData& product);

    const ShopData* GetShopData(int shopIndex) const;
    const ShopData* GetShopIAPData(const std::string& pid) const;
    std::vector<const ShopData*> GetShopIAPDatas() const;
    // In order of first appearance.
    std::vector<int> GetShopGroups() const;
    // Ascending; empty for an absent group.
    std::vector<int> GetShopMajorClasses(int shopGroup) const;
    // In order of first appearance; empty when absent.
    std::vector<int> GetShopSubClasses(int shopGroup, int majorClass) const;
    // The first product directly under the major class, else the first of its first sub class.
    const ShopData* GetShopSampleData(int shopGroup, int majorClass) const;
    const ShopData* GetShopSampleData(int shopGroup, int majorClass, int subClass) const;
    // The listed products (table order); empty when absent.
    const std::vector<const ShopData*>& GetShopDatas(int shopGroup, int majorClass) const;
    const std::vector<const ShopData*>& GetShopDatas(int shopGroup, int majorClass, int subClass) const;
    // The products of the product's class with its step group and shop group.
    std::vector<const ShopData*> GetShopDatasByStepGroup(const ShopData& product) const;
    // The step chain of the product's step key, head first; empty when absent.
    const std::list<const ShopData*>& GetShopStepDatas(const ShopData& product) const;
    const std::vector<ShopProductListData>& GetShopProductContents(int productListGroup) const;
    const std::vector<ShopFlashSaleData>& GetShopFlashSaleDataAll() const;
    const ShopFlashSaleData* GetShopFlashSaleData(int index) const;
    // The sales whose product has a running purchase window and purchases
    // left, in table order.
    std::vector<const ShopFlashSaleData*> OpendFlashShopDataAll() const;

private:
    // The normal or hard stage of a stage group, and the condition text of a
    // stage flash sale; nothing / empty when the group is absent.
    friend class ShopFlashSaleData;
    std::optional<int> GetFlashSaleStage(int stageGroup, bool hard) const;
    std::string GetFlashSaleStageText(int stageGroup, bool hard) const;
};
