/*
 * Draws characters from fixed pools, joins them into given names and keeps count of the names in
 * use. NewName serves a person already created: it calls randName until repeatName finds the name
 * free, then stores it through setName. setName moves the count in usedNames_ from the old name to
 * the new one, while rebuildNameIndex counts afresh from the persons. A descendant's first
 * character comes from the list FamilyData.zi by the father's generation, so the father must be
 * set before NewName runs.
 */
#include "game/names.h"

#include "core/text.h"
#include "game/game_data.h"

namespace qq {

namespace {

// In a long game the names a fixed generation character allows can be used up by the living and
// the dead alike, so drawing stops after this many tries; then the free names with the character
// the draws settled on are searched in pool order, and only when none is left is a borne name
// taken.
constexpr int kMaxNameDraws = 200;

// The upper bound is left out of the draw, so 437 entries give positions 0 to 436; the pool must
// not be empty.
std::string_view drawFrom(Random& rng, const std::vector<std::string_view>& pool) {
  return pool[static_cast<std::size_t>(rng.random(0, static_cast<int>(pool.size())))];
}

}  // namespace

// A draw is a position in this list, so adding, removing or moving an entry changes which surname
// the same random numbers give.
const std::vector<std::string_view>& SurnamePool::pool() {
  // 437 positions; 柯 and 郁 stand twice, the two-character surnames at 103..132.
  static const std::vector<std::string_view> kPool = {
      "赵",   "周",   "冯",   "蒋",   "朱",   "何",   "孔",   "金",   "戚",   "柏",   "云",
      "奚",   "鲁",   "苗",   "俞",   "酆",   "费",   "雷",   "滕",   "郝",   "乐",   "皮",
      "伍",   "顾",   "和",   "姚",   "祁",   "米",   "计",   "谈",   "熊",   "项",   "杜",
      "席",   "贾",   "江",   "梅",   "锺",   "高",   "樊",   "虞",   "昝",   "柯",   "干",
      "丁",   "郁",   "包",   "崔",   "程",   "裴",   "荀",   "甄",   "芮",   "汲",   "井",
      "乌",   "牧",   "车",   "全",   "秋",   "甯",   "甘",   "祖",   "景",   "叶",   "郜",
      "印",   "蒲",   "索",   "卓",   "池",   "胥",   "闻",   "谭",   "姬",   "冉",   "却",
      "濮",   "边",   "浦",   "温",   "柴",   "慕",   "宦",   "向",   "戈",   "暨",   "都",
      "匡",   "广",   "欧",   "蔚",   "师",   "晁",   "冷",   "那",   "曾",   "养",   "巢",
      "查",   "游",   "盍",   "司马", "欧阳", "诸葛", "东方", "皇甫", "公羊", "公冶", "濮阳",
      "单於", "申屠", "仲孙", "令狐", "宇文", "慕容", "司空", "万俟", "上官", "夏侯", "闻人",
      "赫连", "尉迟", "澹台", "宗政", "淳于", "太叔", "公孙", "轩辕", "徐离", "长孙", "司徒",
      "钱",   "吴",   "陈",   "沈",   "秦",   "吕",   "曹",   "魏",   "谢",   "水",   "苏",
      "范",   "韦",   "凤",   "任",   "鲍",   "廉",   "贺",   "殷",   "邬",   "於",   "卞",
      "余",   "孟",   "穆",   "邵",   "毛",   "贝",   "伏",   "宋",   "纪",   "祝",   "阮",
      "季",   "路",   "童",   "盛",   "徐",   "夏",   "胡",   "万",   "管",   "房",   "解",
      "宣",   "单",   "诸",   "吉",   "嵇",   "陆",   "羊",   "曲",   "羿",   "邴",   "段",
      "焦",   "隗",   "侯",   "郗",   "仲",   "仇",   "钭",   "武",   "詹",   "幸",   "黎",
      "宿",   "邰",   "咸",   "蔺",   "乔",   "能",   "莘",   "贡",   "申",   "宰",   "璩",
      "牛",   "扈",   "尚",   "别",   "瞿",   "连",   "艾",   "古",   "廖",   "居",   "耿",
      "国",   "禄",   "殳",   "越",   "巩",   "勾",   "訾",   "简",   "毋",   "鞠",   "关",
      "後",   "竺",   "益",   "孙",   "郑",   "褚",   "韩",   "尤",   "施",   "严",   "陶",
      "邹",   "窦",   "潘",   "彭",   "昌",   "花",   "袁",   "史",   "岑",   "倪",   "罗",
      "安",   "时",   "齐",   "元",   "平",   "萧",   "湛",   "禹",   "明",   "成",   "茅",
      "舒",   "董",   "蓝",   "麻",   "娄",   "颜",   "林",   "邱",   "蔡",   "淩",   "支",
      "卢",   "裘",   "应",   "贲",   "杭",   "左",   "钮",   "邢",   "荣",   "于",   "家",
      "储",   "糜",   "富",   "巴",   "山",   "宓",   "班",   "伊",   "栾",   "历",   "符",
      "束",   "司",   "蓟",   "白",   "从",   "籍",   "屠",   "阳",   "苍",   "党",   "劳",
      "扶",   "郦",   "桑",   "寿",   "燕",   "农",   "庄",   "阎",   "茹",   "鱼",   "易",
      "庾",   "衡",   "满",   "文",   "阙",   "沃",   "夔",   "厍",   "敖",   "辛",   "饶",
      "沙",   "须",   "蒯",   "荆",   "权",   "桓",   "李",   "王",   "卫",   "杨",   "许",
      "张",   "华",   "姜",   "喻",   "章",   "葛",   "郎",   "马",   "方",   "柳",   "唐",
      "薛",   "汤",   "毕",   "常",   "傅",   "康",   "卜",   "黄",   "尹",   "汪",   "狄",
      "臧",   "戴",   "庞",   "屈",   "梁",   "闵",   "强",   "危",   "郭",   "刁",   "骆",
      "田",   "霍",   "柯",   "莫",   "缪",   "宗",   "邓",   "洪",   "石",   "龚",   "滑",
      "翁",   "惠",   "封",   "靳",   "松",   "巫",   "弓",   "谷",   "蓬",   "仰",   "宫",
      "暴",   "戎",   "刘",   "龙",   "韶",   "溥",   "怀",   "鄂",   "赖",   "蒙",   "郁",
      "双",   "翟",   "逄",   "堵",   "雍",   "桂",   "通",   "冀",   "晏",   "充",   "习",
      "容",   "慎",   "终",   "步",   "弘",   "寇",   "东",   "利",   "隆",   "聂",   "融",
      "阚",   "空",   "乜",   "丰",   "相",   "红",   "逮",   "公",
  };
  return kPool;
}

// randName copies drawn characters into FamilyData.zi, so a generation that already has its
// character keeps it even if this list changes.
const std::vector<std::string_view>& GivenNamePools::mid_name() {
  // 153 positions; 卿 元 宜 可 芝 stand twice.
  static const std::vector<std::string_view> kPool = {
      "笑", "子", "凡", "悦", "思", "奕", "易", "坚", "莎", "耘", "国", "仑", "良", "裕",
      "融", "致", "德", "卿", "桂", "钊", "钧", "铎", "铭", "皑", "柏", "镇", "淇", "淳",
      "一", "洁", "茹", "清", "吉", "克", "先", "依", "浩", "亮", "允", "元", "源", "渊",
      "和", "函", "妤", "宜", "云", "琪", "菱", "宣", "沂", "健", "信", "媛", "凯", "欣",
      "可", "洋", "萍", "荣", "榕", "含", "佑", "明", "雄", "芝", "英", "义", "卿", "乾",
      "亦", "雅", "芝", "萱", "昊", "芸", "天", "岚", "昕", "尧", "鸿", "棋", "琳", "宸",
      "乔", "丞", "安", "毅", "凌", "惠", "珠", "泉", "坤", "恒", "渝", "菁", "龄", "弘",
      "佩", "勋", "宁", "元", "栋", "嘉", "哲", "俊", "博", "维", "泰", "乐", "佳", "涵",
      "晋", "逸", "沅", "海", "圣", "亚", "宜", "可", "姬", "舒", "谚", "娅", "琦", "苓",
      "汉", "娥", "玲", "芬", "芳", "燕", "彩", "月", "美", "心", "茗", "丹", "森", "学",
      "轩", "叶", "璧", "璐", "娣", "阳", "彬", "泓", "伊", "烨", "书", "诗", "蔚",
  };
  return kPool;
}

// Some characters stand in mid_name too, 芸 for one, so a name can double its character. The order
// matters beyond the draws: NewName searches this list from the front when drawing fails.
const std::vector<std::string_view>& GivenNamePools::woman_name() {
  // 149 distinct characters.
  static const std::vector<std::string_view> kPool = {
      "筠", "柔", "竹", "霭", "凝", "晓", "欢", "霄", "枫", "芸", "菲", "寒", "伊", "亚", "宜",
      "可", "姬", "舒", "影", "荔", "枝", "思", "丽", "秀", "娟", "英", "华", "慧", "巧", "美",
      "娜", "静", "淑", "惠", "珠", "翠", "雅", "芝", "玉", "萍", "红", "娥", "玲", "芬", "芳",
      "燕", "彩", "春", "菊", "勤", "珍", "贞", "莉", "兰", "凤", "洁", "梅", "琳", "素", "云",
      "莲", "真", "环", "雪", "荣", "爱", "妹", "霞", "香", "月", "莺", "媛", "艳", "瑞", "凡",
      "佳", "嘉", "琼", "桂", "娣", "叶", "璧", "璐", "娅", "琦", "晶", "妍", "茜", "秋", "珊",
      "莎", "锦", "黛", "青", "倩", "婷", "姣", "婉", "娴", "瑾", "颖", "露", "瑶", "怡", "婵",
      "雁", "蓓", "纨", "仪", "荷", "丹", "蓉", "眉", "君", "琴", "蕊", "薇", "菁", "梦", "岚",
      "苑", "婕", "馨", "瑗", "琰", "韵", "融", "园", "艺", "咏", "卿", "聪", "澜", "纯", "毓",
      "悦", "昭", "冰", "爽", "琬", "茗", "羽", "希", "宁", "欣", "飘", "育", "滢", "馥",
  };
  return kPool;
}

// Under one generation character these allow just 131 different names, shared by the living and
// the dead, which is why NewName needs a limit on its draws.
const std::vector<std::string_view>& GivenNamePools::man_name() {
  // 131 distinct characters.
  static const std::vector<std::string_view> kPool = {
      "梁", "栋", "维", "启", "克", "伦", "翔", "旭", "鹏", "泽", "晨", "辰", "士", "以", "建",
      "家", "致", "树", "炎", "盛", "雄", "琛", "钧", "冠", "策", "腾", "楠", "榕", "风", "航",
      "弘", "义", "兴", "良", "飞", "彬", "富", "和", "鸣", "朋", "斌", "行", "时", "泰", "博",
      "磊", "民", "友", "志", "清", "坚", "庆", "若", "德", "彪", "伟", "刚", "勇", "毅", "俊",
      "峰", "强", "军", "平", "保", "东", "文", "辉", "力", "明", "永", "健", "世", "广", "海",
      "山", "仁", "波", "宁", "福", "生", "龙", "元", "全", "国", "胜", "学", "祥", "才", "发",
      "武", "新", "利", "顺", "信", "子", "杰", "涛", "昌", "成", "康", "星", "光", "天", "达",
      "安", "岩", "中", "茂", "进", "林", "有", "诚", "先", "敬", "震", "振", "壮", "会", "思",
      "群", "豪", "心", "邦", "承", "乐", "绍", "功", "松", "善", "厚",
  };
  return kPool;
}

std::string SurnamePool::randFamily(Random& rng) const {
  return std::string(drawFrom(rng, pool()));
}

std::string GivenNamePools::randMid(Random& rng) const {
  return std::string(drawFrom(rng, mid_name()));
}

std::string GivenNamePools::randSecond(Random& rng, Sex sex) const {
  return std::string(drawFrom(rng, sex == Sex::Man ? man_name() : woman_name()));
}

// Gives a name without the surname, or nothing for an outsider. It may lengthen FamilyData.zi, an
// effect that stays even when NewName throws the name away as borne.
std::optional<std::string> GameData::randName(Sex sex, bool is_family, int father) {
  if (!is_family) {
    // The two characters are still drawn, so that every later draw of the game falls the same way
    // whether or not an outsider was named in between.
    NPCNameData.randMid(rng_);
    NPCNameData.randSecond(rng_, sex);
    return std::nullopt;
  }
  std::string first;
  // Without a father there is no generation to look up, so each call draws the first character
  // anew.
  if (father == kNobody) {
    first = NPCNameData.randMid(rng_);
  } else {
    std::vector<std::string>& zi = FamilyData.zi;
    // The generation number: NewBrith gives a child its father's plus one.
    const int g = npc(father).year;
    // A list too short for the father's generation grows by one character per draw, at its end.
    // An empty list cannot meet a father of generation 0 in play; should it, it grows as well
    // rather than reading past its end.
    if (static_cast<int>(zi.size()) < g || zi.empty()) {
      first = NPCNameData.randMid(rng_);
      // With 2 characters and a father of generation 3, the third is added here and later calls
      // read zi[2]. With only 1 it takes two calls before zi[2] exists, each drawing its own
      // character.
      zi.push_back(first);
    } else {
      // Generation 1 reads zi[0]. Generation 0 would give index -1, so from 0 down the last
      // character is taken.
      first = g <= 0 ? zi.back() : zi[static_cast<std::size_t>(g - 1)];
    }
  }
  return first + NPCNameData.randSecond(rng_, sex);
}

// Nothing here asks repeatName, so a partner who marries in may bear a name already in use.
std::string GameData::randName2(Sex sex) {
  // A statement of its own, since C++ does not fix which side of + is evaluated first and the
  // draws must come in this order.
  std::string first = NPCNameData.randMid(rng_);
  return first + NPCNameData.randSecond(rng_, sex);
}

// Surnames play no part: two persons of different families still clash over the same given name.
bool GameData::repeatName(const std::string& newname) const {
  const auto it = usedNames_.find(newname);
  return it != usedNames_.end() && it->second > 0;
}

// Reads the person's sex, family flag and father, so all three have to be set before the call.
void GameData::NewName(int npcid) {
  const Person& p = npc(npcid);
  const Sex sex = p.sex;
  const bool is_family = p.is_family;
  const int father = p.father;
  std::optional<std::string> name;
  bool borne = false;
  for (int draw = 1;; ++draw) {
    name = randName(sex, is_family, father);
    // An outsider's name stays as it was; the caller sets one, as NPCAdd does.
    if (!name) return;
    borne = repeatName(*name);
    // Ends with a free name, or with the 200th draw even if that one is borne.
    if (!borne || draw == kMaxNameDraws) break;
  }
  // Draws can miss the last free name: with 130 of the 131 second characters for men borne, 200
  // draws fail about one time in five.
  if (borne) {
    // These characters take several bytes each in UTF-8, so the first is split off by character,
    // not by byte.
    const std::string first = utf8Chars(*name).front();
    for (std::string_view second :
         sex == Sex::Man ? GivenNamePools::man_name() : GivenNamePools::woman_name()) {
      std::string candidate = first + std::string(second);
      if (!repeatName(candidate)) {
        name = std::move(candidate);
        break;
      }
    }
  }
  // If the search found nothing free, this still holds the borne name of the last draw.
  setName(npcid, *name);
}

// Names have to change through here; writing Person::name directly leaves usedNames_ wrong until
// rebuildNameIndex runs.
void GameData::setName(int npcid, const std::string& name) {
  Person& p = npc(npcid);
  // A name borne by two drops to 1 and stays taken; at 0 its entry goes. An old name missing from
  // the index is passed over.
  if (auto it = usedNames_.find(p.name); it != usedNames_.end() && --it->second <= 0)
    usedNames_.erase(it);
  p.name = name;
  // Raised after the release above, so setting an indexed name again leaves its count unchanged.
  ++usedNames_[p.name];
}

// Needed when the persons are replaced as a whole, because setName only follows single changes.
void GameData::rebuildNameIndex() {
  usedNames_.clear();
  usedNames_.reserve(FamilyData.NPCData.size());
  // The dead and those who left are counted too, so their names stay taken.
  for (const Person& p : FamilyData.NPCData) ++usedNames_[p.name];
}

}  // namespace qq
