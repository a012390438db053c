/*
 * Builds the cosmetic shops and the home page's hero and shops' button out of layout documents and
 * the loaded skin looks. RegisterLayouts registers the documents, and Register then ties each shop
 * panel to a build function. A build function lays out the board, puts the panel component on the
 * object, adds one card per look of its family and hands the found parts to the panel's fields.
 * Cards take their id from the look's position, so the order in SkinData is the order on screen.
 * SkinData must be loaded before a shop or the home page is built, because the looks are read at
 * that moment.
 */
#include "content/SkinScenes.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Layout.h"
#include "content/SkinData.h"
#include "home/MainPanel.h"
#include "home/PriceTag.h"
#include "home/SkinShopPanel.h"
#include "panels/UIManager.h"
#include "home/WearEquip.h"
#include "localisation/LanguageManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/LayoutGroup.h"

namespace game::SkinScenes {

using platform::GameObject;
using platform::Transform;

namespace {

// Each path serves as the key of its document: RegisterLayouts registers it and Build or Create
// asks for it later. A new document needs an entry in both places.
constexpr std::string_view kFortressLayout = "ui/SkinShopPanel.json";
constexpr std::string_view kRoleLayout = "ui/ShopPanel.json";
constexpr std::string_view kQuillLayout = "ui/UnlockSkinShopPanel.json";
constexpr std::string_view kCardLayout = "ui/SkinCard.json";          // bought with coins
constexpr std::string_view kUnlockCardLayout = "ui/SkinUnlockCard.json";  // unlocked by a video
constexpr std::string_view kHeroLayout = "ui/HomeHero.json";
constexpr std::string_view kWearLayout = "ui/HeroWear.json";
constexpr std::string_view kSkinsButtonLayout = "ui/HomeSkinsButton.json";

// Both names go to Tr, and MakeCard writes the result into the label once, while the card is being
// built.
const char* Name(const SkinLook& look) { return Tr(look.zh.c_str(), look.en.c_str()); }

// A card of `layout` at the end of the row `cards`, its picture and name from
// the look.
ui::Parts MakeCard(std::string_view layout, Transform* cards, size_t k, const SkinLook& look) {
  // The index makes the object names distinct within a row: "Card0", "Card1" and so on. Both the
  // coin cards and the video cards need "Icon" and "Name" in their documents, as this is shared by
  // the two.
  ui::Parts card = ui::Layout::Create(layout, "Card" + std::to_string(k), cards);
  card.Image("Icon")->sprite = look.icon;
  card.Label("Name")->text = Name(look);
  return card;
}

// A coin card: the price and buy button, the use button, the in-use badge.
template <class Item>
Item* CoinCard(Transform* cards, size_t k, const SkinLook& look) {
  // Item is SkinItem or a class usable as one, since CoinCards stores the result in a list of
  // SkinItem handles.
  const ui::Parts card = MakeCard(kCardLayout, cards, k, look);
  auto* item = card.Root()->AddComponent<Item>();
  // The looks are kept in id order, so the position is the id: the third card, k = 2, stands for
  // item 2 of its family. Skipping or sorting looks here would make a card act on the wrong item.
  item->id = static_cast<int>(k);
  item->price = look.price;
  item->priceText = card.Label("Price/Text");
  item->priceObj = card.Object("Price");
  item->buyBtn = card.Button("Buy");
  auto* tag = card.Root()->AddComponent<PriceTag>();
  // The tag and the item share one price label, so a text written by either shows in the same
  // place. The tag's other half is the image on the Buy button's own object.
  tag->label = item->priceText;
  tag->face = card.Button("Buy")->gameObject()->GetComponent<platform::Image>();
  item->priceTag = tag;
  item->UseBtn = card.Button("Use");
  item->UsedBtn = card.Button("Used");
  return item;
}

// Every look of `family` as a coin card in the row at `cards`.
template <class Item>
void CoinCards(const ui::Parts& parts, std::string_view cards, SkinFamily family,
               std::vector<platform::Handle<SkinItem>>& out) {
  // The path must be a Row in RegisterLayouts, because the layout group on it is used below
  // without a check. A family with no looks simply leaves the row empty.
  Transform* row = parts.Transform(cards);
  const std::vector<SkinLook>& looks = SkinData::Loaded().Of(family);
  for (size_t k = 0; k < looks.size(); ++k) out.emplace_back(CoinCard<Item>(row, k, looks[k]));
  // Arranging waits until the last card is in, so that one pass places the whole row.
  row->gameObject()->GetComponent<platform::LayoutGroup>()->Arrange();
}

// Names the target of a tab, so that one GoTo can serve every board.
enum class Tab { Fortress, Role, Quill };

// P is the panel whose tab was tapped. It is hidden before the next one is shown, so a shop does
// not open over the one being left.
template <class P>
void GoTo(Tab tab) {
  UIManager& ui = UIManager::Instance();
  ui.HidePanel<P>();
  switch (tab) {
    case Tab::Fortress: ui.ShowPanel<SkinShopPanel>(); break;
    case Tab::Role: ui.ShowPanel<ShopPanel>(); break;
    case Tab::Quill: ui.ShowPanel<UnlockSkinShopPanel>(); break;
  }
  SkinClick();
}

// The board every shop shares: the three shop tabs, `lit` lit (its document
// draws it so), the others going to their shops; the close button.
template <class P>
ui::Parts BuildBoard(GameObject& go, std::string_view layout, P* panel, Tab lit) {
  // The tabs, form and close button are looked up under the same paths for every shop, so all
  // three board documents must keep these names.
  ui::Parts parts = ui::Layout::Build(layout, go);
  panel->formTransForm = parts.Transform("Content/Form");
  const std::pair<Tab, std::string_view> tabs[] = {{Tab::Fortress, "Content/Form/TabFortress"},
                                                   {Tab::Role, "Content/Form/TabRole"},
                                                   {Tab::Quill, "Content/Form/TabQuill"}};
  // The lit tab gets no listener, as its shop is already open. The others copy their tab into the
  // lambda, because the loop variable is gone by the time a tap arrives. On the role board, for
  // example, only TabFortress and TabQuill are wired.
  for (auto [tab, path] : tabs)
    if (tab != lit) parts.Button(path)->onClick.AddListener([to = tab] { GoTo<P>(to); });
  panel->CloseBtn = parts.Button("Content/Form/Close");
  return parts;
}

void BuildSkinShop(GameObject& go) {
  auto* panel = go.AddComponent<SkinShopPanel>();
  const ui::Parts parts = BuildBoard(go, kFortressLayout, panel, Tab::Fortress);
  // The coin pill, top left of the board; the pill itself opens the coin gift.
  panel->GetCoinsBtn = parts.Button("Content/Form/Coins");
  panel->coins = parts.Label("Content/Form/Coins/Count");
  CoinCards<SkinItem>(parts, "Content/Form/Cards", SkinFamily::Fortress, panel->skinItems);
}

// One panel holds two pages of coin cards, roles and wears, each with its own row and its own list
// of items.
void BuildShop(GameObject& go) {
  auto* panel = go.AddComponent<ShopPanel>();
  const ui::Parts parts = BuildBoard(go, kRoleLayout, panel, Tab::Role);
  panel->GetCoinsBtn = parts.Button("Content/Form/Coins");
  panel->coins = parts.Label("Content/Form/Coins/Count");
  // The two pages' own tabs, under the shops' tabs.
  panel->RoleBtn = parts.Button("Content/Form/RoleBtn");
  panel->roleLit = parts.Object("Content/Form/RoleBtn/Lit");
  panel->WearBtn = parts.Button("Content/Form/WearBtn");
  panel->wearLit = parts.Object("Content/Form/WearBtn/Lit");
  panel->RoleForm = parts.Object("Content/Form/RoleForm");
  panel->WearForm = parts.Object("Content/Form/WearForm");
  CoinCards<SkinItem>(parts, "Content/Form/RoleForm/Cards", SkinFamily::Role, panel->skinItems);
  // The fortress shop uses the same SkinItem class and leaves the family at its default. Role
  // cards must be marked, or their ids would be taken for items of that default family.
  for (const auto& item : panel->skinItems) item->family = SkinFamily::Role;
  CoinCards<WearItem>(parts, "Content/Form/WearForm/Cards", SkinFamily::Wear, panel->wearItems);
  // Comes last, once the page objects, the lit marks and both card lists are in the panel's
  // fields.
  panel->ChangeRoleForm();
}

// The cards here are unlocked by a video, so the board has no coin pill and the cards take no
// price. They are built in place, as CoinCard wires buying parts that this card's document does
// not have.
void BuildUnlockShop(GameObject& go) {
  auto* panel = go.AddComponent<UnlockSkinShopPanel>();
  const ui::Parts parts = BuildBoard(go, kQuillLayout, panel, Tab::Quill);
  Transform* row = parts.Transform("Content/Form/Cards");
  const std::vector<SkinLook>& looks = SkinData::Loaded().Of(SkinFamily::Quill);
  for (size_t k = 0; k < looks.size(); ++k) {
    const ui::Parts card = MakeCard(kUnlockCardLayout, row, k, looks[k]);
    auto* item = card.Root()->AddComponent<UnlockSkinItem>();
    item->id = static_cast<int>(k);
    // The video picture sits at the left of the button's face, the caption beside it.
    item->unlockBtn = card.Button("Unlock");
    item->unlockedBtn = card.Button("Unlocked");
    // The mark lies under the Unlocked button, so it can be seen only while that button is shown.
    item->usedMark = card.Object("Unlocked/InUse");
    panel->skinItems.emplace_back(item);
  }
  row->gameObject()->GetComponent<platform::LayoutGroup>()->Arrange();
  // The confirmation page over the cards; its dim keeps taps off them.
  panel->unLockBtn = parts.Button("Content/Form/UnlockForm/Box/Watch");
  panel->unlockCloseBtn = parts.Button("Content/Form/UnlockForm/Box/Close");
  panel->unlockForm = parts.Object("Content/Form/UnlockForm");
}

template <class T>
void RegisterPanel(void (*build)(GameObject&)) {
  // The key is the prefix followed by the panel's own name, as in "UI/SkinShopPanel". UIManager's
  // prefix is used so that the two cannot drift apart.
  platform::Templates::Register(std::string(UIManager::kPanelPathPrefix) + std::string(T::kPanelName), build);
}

}  // namespace

bool RegisterLayouts(std::string& error) {
  using ui::Kind;
  using ui::Layout;
  // Each list names the parts the builders above look up and the kind they use them as. The
  // builders do not check what they get, so a part newly used there belongs here too. The calls
  // are chained with &&, so the first bad document ends the run and `error` keeps its message. The
  // last three lists are empty because DressHome uses only the roots of those documents.
  return Layout::Register(kFortressLayout,
                          {{"Content/Form", Kind::Element},
                           {"Content/Form/TabFortress", Kind::Button},
                           {"Content/Form/TabRole", Kind::Button},
                           {"Content/Form/TabQuill", Kind::Button},
                           {"Content/Form/Close", Kind::Button},
                           {"Content/Form/Coins", Kind::Button},
                           {"Content/Form/Coins/Count", Kind::Label},
                           {"Content/Form/Cards", Kind::Row}},
                          error) &&
         Layout::Register(kRoleLayout,
                          {{"Content/Form", Kind::Element},
                           {"Content/Form/TabFortress", Kind::Button},
                           {"Content/Form/TabRole", Kind::Button},
                           {"Content/Form/TabQuill", Kind::Button},
                           {"Content/Form/Close", Kind::Button},
                           {"Content/Form/Coins", Kind::Button},
                           {"Content/Form/Coins/Count", Kind::Label},
                           {"Content/Form/RoleBtn", Kind::Button},
                           {"Content/Form/RoleBtn/Lit", Kind::Element},
                           {"Content/Form/WearBtn", Kind::Button},
                           {"Content/Form/WearBtn/Lit", Kind::Element},
                           {"Content/Form/RoleForm", Kind::Element},
                           {"Content/Form/WearForm", Kind::Element},
                           {"Content/Form/RoleForm/Cards", Kind::Row},
                           {"Content/Form/WearForm/Cards", Kind::Row}},
                          error) &&
         Layout::Register(kQuillLayout,
                          {{"Content/Form", Kind::Element},
                           {"Content/Form/TabFortress", Kind::Button},
                           {"Content/Form/TabRole", Kind::Button},
                           {"Content/Form/TabQuill", Kind::Button},
                           {"Content/Form/Close", Kind::Button},
                           {"Content/Form/Cards", Kind::Row},
                           {"Content/Form/UnlockForm", Kind::Element},
                           {"Content/Form/UnlockForm/Box/Watch", Kind::Button},
                           {"Content/Form/UnlockForm/Box/Close", Kind::Button}},
                          error) &&
         Layout::Register(kCardLayout,
                          {{"Icon", Kind::Image},
                           {"Name", Kind::Label},
                           {"Price", Kind::Element},
                           {"Price/Text", Kind::Label},
                           {"Buy", Kind::Button},
                           {"Use", Kind::Button},
                           {"Used", Kind::Button}},
                          error) &&
         Layout::Register(kUnlockCardLayout,
                          {{"Icon", Kind::Image},
                           {"Name", Kind::Label},
                           {"Unlock", Kind::Button},
                           {"Unlocked", Kind::Button},
                           {"Unlocked/InUse", Kind::Element}},
                          error) &&
         Layout::Register(kHeroLayout, {}, error) && Layout::Register(kWearLayout, {}, error) &&
         Layout::Register(kSkinsButtonLayout, {}, error);
}

void Register() {
  // No skins data (a test's own content): no shops, and the home hides their button.
  if (!Skins::HasCatalog()) return;
  // The build functions are only handed over here; cards are made when a panel's template is
  // built.
  RegisterPanel<SkinShopPanel>(BuildSkinShop);
  RegisterPanel<ShopPanel>(BuildShop);
  RegisterPanel<UnlockSkinShopPanel>(BuildUnlockShop);
}

// Needs the home documents registered first, and Register called before it, since the last line
// looks for a shop panel.
void DressHome(Transform* content) {
  // The hero by the road, left of the play button, in the chosen wear; he and the
  // button stay clear of the side columns on a 4:3 screen.
  GameObject* hero = ui::Layout::Create(kHeroLayout, "Hero", content).Root();
  auto* equip = hero->AddComponent<WearEquip>();
  const std::vector<SkinLook>& wears = SkinData::Loaded().Of(SkinFamily::Wear);
  // Stops at the shorter of the loaded wears and the hero's places. With no wears loaded he stands
  // without any. The wears are his children, so they go where he goes, and their order in the list
  // is their id.
  for (size_t k = 0; k < wears.size() && k < WearEquip::kMaxWears; ++k) {
    GameObject* wear = ui::Layout::Create(kWearLayout, "Wear" + std::to_string(k), hero->transform()).Root();
    wear->GetComponent<platform::Image>()->sprite = wears[k].wear;
    equip->wears.emplace_back(wear);
  }

  // The skins button on the grass right of the road: clear of the bush and the
  // stone there, and of the right column on a 4:3 screen.
  GameObject* skins = ui::Layout::Create(kSkinsButtonLayout, "Skins", content).Root();
  // Opens the fortress shop, from which the tabs lead to the other two. Unlike GoTo it hides
  // nothing, so the home page stays open behind.
  skins->GetComponent<platform::Button>()->onClick.AddListener([] {
    UIManager::Instance().ShowPanel<SkinShopPanel>();
    SkinClick();
  });
  // The button is made and wired in either case, and switched off when the shop it opens was not
  // registered.
  if (!MainPanel::HasPanel(SkinShopPanel::kPanelName)) skins->SetActive(false);
}

}  // namespace game::SkinScenes
