#pragma once

// The jump a Typeid asks for after the open pages are closed: which tab is chosen, and whether
// the shake activity follows.
class JumpTable
{
public:
    // 5 or less (message records, and 0): "我的"; 6: "首页"; 7 and 8: "购物车"; else no tab (-1).
    static int tabIndexFor(int typeId);
    static bool opensShakeActivity(int typeId) { return typeId == 7; }
};
