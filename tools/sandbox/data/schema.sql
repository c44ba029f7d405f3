-- The sandbox mall service's tables. A table with a <table>.json file beside this one is seeded
-- from it (an array of row objects); the others start empty and fill while the sandbox runs.
-- Columns declared MONEY hold whole fen; their seed values are yuan texts such as "12.50".
-- JSON lists and objects in a seed row are stored as compact JSON text.

-- Accounts: the login side of a seller. password_md5 is the upper-case hex MD5 the client sends.
CREATE TABLE accounts (
    id INTEGER PRIMARY KEY,
    mobile TEXT NOT NULL UNIQUE,
    password_md5 TEXT NOT NULL,
    seller_type INTEGER NOT NULL DEFAULT 0,
    is_pass INTEGER NOT NULL DEFAULT 0,
    region_type INTEGER,
    sms_code TEXT,
    up_seller_id INTEGER NOT NULL DEFAULT 0,
    register_type TEXT,
    is_guest INTEGER NOT NULL DEFAULT 0,
    created_at TEXT
);

-- Outside accounts (WeChat, QQ, Weibo) bound to a seller.
CREATE TABLE outside_accounts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    platform TEXT NOT NULL CHECK (platform IN ('wx', 'qq', 'sina')),
    openid TEXT NOT NULL,
    unionid TEXT,
    nick_name TEXT,
    headimgurl TEXT,
    UNIQUE (platform, openid),
    UNIQUE (seller_id, platform)
);

-- The seller summary shown by the personal centre.
CREATE TABLE sellers (
    seller_id INTEGER PRIMARY KEY,
    seller_name TEXT NOT NULL DEFAULT '',
    logo_url TEXT,
    level INTEGER NOT NULL DEFAULT 1,
    leveldis TEXT NOT NULL DEFAULT '',
    rank INTEGER NOT NULL DEFAULT 0,
    score INTEGER NOT NULL DEFAULT 0,
    prestige INTEGER NOT NULL DEFAULT 0,
    experience INTEGER NOT NULL DEFAULT 0,
    social_no TEXT,
    groupId TEXT,
    ClientServerAccout TEXT
);

-- Money of a seller.
-- The one figure of a wallet that is not money (the pocket-money flag), where it is set. Every
-- account has a wallet, and every money figure of it is a sum over the ledger `money_flows`:
-- see the view `wallets`.
CREATE TABLE wallet_holders (
    seller_id INTEGER PRIMARY KEY,
    virtual_point INTEGER NOT NULL DEFAULT 0
);

-- Configuration values answered by GetConfigKey. "{base}" stands for the sandbox's own address.
CREATE TABLE config (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);

-- Settings of the sandbox itself (never answered to the client).
CREATE TABLE sandbox_settings (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);

-- The newest client version; clients below version_code are offered the update.
CREATE TABLE versions (
    version_code INTEGER PRIMARY KEY,
    url TEXT NOT NULL DEFAULT '',
    describe TEXT NOT NULL DEFAULT '',
    -- NULL: the reply leaves the key out (as servers before these flags did).
    isupdate INTEGER DEFAULT 0,
    isdown INTEGER DEFAULT 0
);

-- Advertisements by position: 0 the splash ad after login, others the banner positions.
CREATE TABLE ads (
    id INTEGER PRIMARY KEY,
    position INTEGER NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    type INTEGER NOT NULL DEFAULT 0,
    link TEXT NOT NULL DEFAULT '',
    sort_order INTEGER NOT NULL DEFAULT 0,
    content TEXT NOT NULL DEFAULT '',
    goods_no TEXT,
    enabled INTEGER NOT NULL DEFAULT 1
);

-- Share links by address-service action; "{base}" and "{seller_id}" are filled in.
CREATE TABLE share_links (
    action TEXT PRIMARY KEY,
    template TEXT NOT NULL
);

-- Wealth tasks and their details.
CREATE TABLE wealth_tasks (
    Id INTEGER PRIMARY KEY,
    type_id INTEGER NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    state INTEGER NOT NULL DEFAULT 1,
    imgurl TEXT NOT NULL DEFAULT '',
    notice TEXT NOT NULL DEFAULT '',
    sort_order INTEGER NOT NULL DEFAULT 0,
    is_visible INTEGER NOT NULL DEFAULT 1,
    create_time TEXT NOT NULL DEFAULT '',
    expire_time TEXT NOT NULL DEFAULT '',
    describe TEXT NOT NULL DEFAULT '',
    EntityState INTEGER NOT NULL DEFAULT 2,
    EntityKey TEXT NOT NULL DEFAULT ''
);
-- For the novice task (type 2) is_finished and is_closed come per seller from novice_progress;
-- reward_kind ('points', 'virtual' pocket money or 'red' red packet) and reward_amount (fen, or
-- points times 100) are what a claim credits.
CREATE TABLE wealth_task_details (
    Id INTEGER PRIMARY KEY,
    task_id INTEGER NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    is_activity INTEGER NOT NULL DEFAULT 0,
    linkurl TEXT NOT NULL DEFAULT '',
    imgurl TEXT NOT NULL DEFAULT '',
    is_finished INTEGER NOT NULL DEFAULT 0,
    finished_count INTEGER NOT NULL DEFAULT 0,
    total_count INTEGER NOT NULL DEFAULT 1,
    descrip TEXT NOT NULL DEFAULT '',
    is_closed INTEGER NOT NULL DEFAULT 0,
    is_total_task INTEGER NOT NULL DEFAULT 0,
    reward_desc TEXT NOT NULL DEFAULT '',
    type_id TEXT NOT NULL DEFAULT '',
    is_need_apply INTEGER NOT NULL DEFAULT 0,
    is_visible INTEGER NOT NULL DEFAULT 1,
    share_url TEXT NOT NULL DEFAULT '',
    reward_kind TEXT NOT NULL DEFAULT '',
    reward_amount MONEY NOT NULL DEFAULT 0,
    -- What finishes a novice step: 'shelf' goods on the shop's shelf, 'shop_profile' the shop's
    -- name, logo and notice set, 'shop_share' a share of the shop reported, 'first_order' a
    -- customer's paid order in the shop; '' a step no act of the seller finishes.
    novice_step TEXT NOT NULL DEFAULT ''
);
CREATE TABLE task_reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    t_type INTEGER,
    n_task_id INTEGER,
    share_type INTEGER,
    share_true INTEGER,
    reported_at TEXT NOT NULL
);
-- Every report of a shared share task; credited is what it paid (fen or points times 100),
-- refused says why a report paid nothing.
CREATE TABLE share_task_reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    share_id INTEGER,
    reported_at TEXT NOT NULL,
    credited MONEY NOT NULL DEFAULT 0,
    refused TEXT NOT NULL DEFAULT ''
);

-- Goods: mall goods (good_type 0) and points goods (good_type 1).
CREATE TABLE goods (
    good_id INTEGER PRIMARY KEY,
    good_no TEXT NOT NULL UNIQUE,
    good_type INTEGER NOT NULL DEFAULT 0,
    good_name TEXT NOT NULL,
    sell_price MONEY NOT NULL,
    market_price MONEY NOT NULL,
    shops_price MONEY NOT NULL,
    avg_profits MONEY NOT NULL DEFAULT 0,
    cash_back MONEY NOT NULL DEFAULT 0,
    zmoney MONEY NOT NULL DEFAULT 0,
    zmoney_integral MONEY NOT NULL DEFAULT 0,
    zintegral INTEGER NOT NULL DEFAULT 0,
    zintegral_money INTEGER NOT NULL DEFAULT 0,
    img_url TEXT NOT NULL DEFAULT '',
    img_str TEXT,
    sku_nums INTEGER NOT NULL DEFAULT 1,
    store_nums INTEGER NOT NULL DEFAULT 0,
    sell_num INTEGER NOT NULL DEFAULT 0,
    good_store TEXT NOT NULL DEFAULT '有库存',
    zis_special_price INTEGER NOT NULL DEFAULT 0,
    zbegin_date TEXT,
    zend_date TEXT,
    is_xg INTEGER NOT NULL DEFAULT 0,
    xg_begindate TEXT,
    xg_enddate TEXT,
    is_gold INTEGER NOT NULL DEFAULT 0,
    is_virtual INTEGER NOT NULL DEFAULT 0,
    is_show_price INTEGER NOT NULL DEFAULT 1,
    is_addcart INTEGER NOT NULL DEFAULT 1,
    is_new INTEGER NOT NULL DEFAULT 0,
    parent_id INTEGER,
    p_parent_id TEXT
);

-- Messages of the message centre; receiver 0 reaches every seller.
CREATE TABLE messages (
    gid INTEGER PRIMARY KEY,
    receiver INTEGER NOT NULL DEFAULT 0,
    type INTEGER NOT NULL,
    title TEXT NOT NULL DEFAULT '',
    "desc" TEXT NOT NULL DEFAULT '',
    timestamp TEXT NOT NULL,
    icon TEXT NOT NULL DEFAULT '',
    message TEXT NOT NULL DEFAULT '',
    sn TEXT NOT NULL DEFAULT ''
);
CREATE TABLE message_categories (
    type INTEGER PRIMARY KEY,
    Name TEXT NOT NULL,
    img_url TEXT NOT NULL DEFAULT '',
    link_url TEXT NOT NULL DEFAULT '',
    sort_order INTEGER NOT NULL DEFAULT 0
);

-- Orders. `seller_id` is the buyer; an order placed by a customer in a seller's small shop has
-- zusertype 1 and that seller in `shop_seller_id`. Status: 1 to pay, 2 paid (pay_status 1; not
-- shipped or shipped by distribution_status), 3 and 4 cancelled, 5 completed, 6 returned.
-- Amounts in fen: goods, freight, tax, installment charge, the deductions and what is left to
-- pay (`order_amount`).
CREATE TABLE orders (
    order_id INTEGER PRIMARY KEY AUTOINCREMENT,
    order_no TEXT NOT NULL UNIQUE,
    pay_orderid TEXT NOT NULL DEFAULT '',
    seller_id INTEGER NOT NULL,
    shop_seller_id INTEGER NOT NULL DEFAULT 0,
    zusertype INTEGER NOT NULL DEFAULT 0,
    status INTEGER NOT NULL DEFAULT 1,
    pay_status INTEGER NOT NULL DEFAULT 0,
    distribution_status INTEGER NOT NULL DEFAULT 0,
    type INTEGER NOT NULL DEFAULT 0,
    is_stages INTEGER NOT NULL DEFAULT 0,
    share_id INTEGER NOT NULL DEFAULT 0,
    vendor_id INTEGER NOT NULL DEFAULT 0,
    integral_type INTEGER NOT NULL DEFAULT 0,
    points INTEGER NOT NULL DEFAULT 0,
    payable_amount MONEY NOT NULL DEFAULT 0,
    payable_freight MONEY NOT NULL DEFAULT 0,
    tax_amount MONEY NOT NULL DEFAULT 0,
    stages_free MONEY NOT NULL DEFAULT 0,
    balance_used MONEY NOT NULL DEFAULT 0,
    virtual_used MONEY NOT NULL DEFAULT 0,
    coupon_id INTEGER NOT NULL DEFAULT 0,
    coupon_used MONEY NOT NULL DEFAULT 0,
    gold_used MONEY NOT NULL DEFAULT 0,
    order_amount MONEY NOT NULL DEFAULT 0,
    zorder_profits MONEY NOT NULL DEFAULT 0,
    cashback_amount MONEY NOT NULL DEFAULT 0,
    accept_name TEXT,
    mobile TEXT,
    telephone TEXT,
    province TEXT,
    city TEXT,
    area TEXT,
    address TEXT,
    postcode TEXT,
    card_no TEXT,
    true_name TEXT,
    buyertel TEXT,
    receivetel TEXT,
    postscript TEXT,
    note TEXT,
    invoice INTEGER NOT NULL DEFAULT 0,
    invoice_title TEXT,
    zinvoice_type TEXT,
    freight_name TEXT,
    freight_code TEXT,
    delivery_code TEXT,
    created_at TEXT
);
-- The goods lines of an order (goods_array the chosen spec as a JSON object text).
CREATE TABLE order_goods (
    order_no TEXT NOT NULL,
    goods_id INTEGER NOT NULL,
    products_id INTEGER NOT NULL DEFAULT 0,
    name TEXT NOT NULL DEFAULT '',
    img TEXT NOT NULL DEFAULT '',
    goods_array TEXT,
    real_price MONEY NOT NULL DEFAULT 0,
    goods_nums INTEGER NOT NULL DEFAULT 1,
    vendor_id INTEGER NOT NULL DEFAULT 0,
    is_addcart INTEGER NOT NULL DEFAULT 1,
    is_virtual INTEGER NOT NULL DEFAULT 0
);
-- The payment parts of an order: the pay method (is_show 1) and each deduction (is_show 0);
-- payment_id 15 counts points, its amount the number of points.
CREATE TABLE order_pays (
    order_no TEXT NOT NULL,
    payment_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    amount MONEY NOT NULL DEFAULT 0,
    is_show INTEGER NOT NULL DEFAULT 0
);
-- The state an order is listed under, by one rule: 1 to pay, 2 to ship, 3 to receive,
-- 4 completed, 5 closed (cancelled or returned), 0 none of these.
CREATE VIEW order_states AS
SELECT orders.*,
       CASE
           WHEN status = 1 THEN 1
           WHEN status = 2 AND pay_status = 1 AND distribution_status = 0 THEN 2
           WHEN status = 2 AND pay_status = 1 AND distribution_status = 1 THEN 3
           WHEN status = 5 THEN 4
           WHEN status IN (3, 4, 6) THEN 5
           ELSE 0
       END AS state
FROM orders;

-- Pieces a buyer has bought of a goods (and spec), for the purchase-limit count.
CREATE TABLE bought_pieces (
    user_id INTEGER NOT NULL,
    goods_id TEXT NOT NULL,
    products_id TEXT NOT NULL DEFAULT '',
    nums INTEGER NOT NULL DEFAULT 0,
    -- The order that took the pieces from the stock; a cancelled order gives them back.
    order_no TEXT
);

-- Phone-number regions offered at registration.
CREATE TABLE regions (
    region_type INTEGER PRIMARY KEY,
    region_name TEXT NOT NULL,
    region_code INTEGER NOT NULL,
    sort_order INTEGER NOT NULL DEFAULT 0
);

-- Merchant ('shop') and promoter ('promoter') certifications.
CREATE TABLE certifications (
    seller_id INTEGER NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('shop', 'promoter')),
    status INTEGER NOT NULL DEFAULT 0,
    shops_name TEXT,
    shops_full_name TEXT,
    legal_person TEXT,
    card_no TEXT,
    card_photo TEXT,
    card_photo_back TEXT,
    business_license TEXT,
    contact_name TEXT,
    contact_phone TEXT,
    contact_email TEXT,
    contact_qq TEXT,
    contact_address TEXT,
    shops_address TEXT,
    online_offline INTEGER,
    online_shops_name TEXT,
    online_website TEXT,
    note TEXT,
    reject_content TEXT,
    PRIMARY KEY (seller_id, kind)
);

-- Run-time records.
CREATE TABLE sms_codes (
    mobile TEXT NOT NULL,
    purpose TEXT NOT NULL,
    code TEXT NOT NULL,
    sent_at TEXT NOT NULL,
    verified INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (mobile, purpose)
);
CREATE TABLE sign_ins (
    seller_id INTEGER NOT NULL,
    day TEXT NOT NULL,
    score INTEGER NOT NULL,
    streak INTEGER NOT NULL,
    PRIMARY KEY (seller_id, day)
);
CREATE TABLE logins (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    sn TEXT NOT NULL DEFAULT '',
    platform TEXT NOT NULL DEFAULT '',
    logged_in_at TEXT NOT NULL
);
CREATE TABLE activity_logins (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    activity_id INTEGER,
    logged_at TEXT NOT NULL
);
CREATE TABLE suggestions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    content TEXT NOT NULL,
    contact TEXT NOT NULL,
    created_at TEXT NOT NULL
);
CREATE TABLE app_errors (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    report TEXT NOT NULL,
    created_at TEXT NOT NULL
);
CREATE TABLE usage_log (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER,
    record TEXT NOT NULL,
    created_at TEXT NOT NULL
);
CREATE TABLE activity_logs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    logname TEXT NOT NULL,
    size INTEGER NOT NULL,
    created_at TEXT NOT NULL
);
-- Every goods summary asked for by number: the seller and goods id as the client sent them
-- (no column type, so that a number stays a number and a text a text).
CREATE TABLE goods_views (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id,
    good_id,
    created_at TEXT NOT NULL
);
CREATE TABLE uploads (
    name TEXT PRIMARY KEY,
    seller_id INTEGER NOT NULL,
    mime TEXT NOT NULL,
    data BLOB NOT NULL,
    created_at TEXT NOT NULL
);

-- A seller's shop: the one record of its name, notice, pictures and price settings (its figures
-- are counted from its shelf, customers and orders);
-- the overview reads it, the shop settings write it and the seller summary takes its name.
CREATE TABLE shops (
    seller_id INTEGER PRIMARY KEY,
    zshop_name TEXT NOT NULL DEFAULT '',
    zshoplogo TEXT NOT NULL DEFAULT '',
    paper_img TEXT NOT NULL DEFAULT '',
    zannouncement TEXT NOT NULL DEFAULT '',
    is_default INTEGER NOT NULL DEFAULT 1,
    profit_type INTEGER NOT NULL DEFAULT 0,
    profit_value TEXT NOT NULL DEFAULT '0',
    pricing_strategy INTEGER NOT NULL DEFAULT 0
);

-- Lines of the server cart: an account's quantity of a product. Names, prices, stock, limits,
-- windows and the shop come from goods, goods_products and goods_vendors when the cart is read.
CREATE TABLE cart_lines (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    goods_id INTEGER NOT NULL,
    products_id INTEGER NOT NULL DEFAULT 0,
    number INTEGER NOT NULL DEFAULT 1,
    updatetime TEXT NOT NULL DEFAULT ''
);

-- Goods search: where each listed goods belongs (brand and category), its place in the
-- overall order, and the goods-list queries as the client sent them.
CREATE TABLE search_goods (
    good_id INTEGER PRIMARY KEY,
    brand_id INTEGER NOT NULL DEFAULT 0,
    category_id INTEGER NOT NULL DEFAULT 0,
    rank INTEGER NOT NULL DEFAULT 0
);
-- Sales policies of the goods-list filter, and the goods each applies to.
CREATE TABLE screen_policies (
    Id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    sort_order INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE goods_screen (
    good_id INTEGER NOT NULL,
    screen_id INTEGER NOT NULL,
    PRIMARY KEY (good_id, screen_id)
);
-- Hot words of the search page.
CREATE TABLE hot_words (
    id INTEGER PRIMARY KEY,
    name1 TEXT NOT NULL DEFAULT '',
    name2 TEXT NOT NULL,
    sort_order INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE goods_list_queries (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id,
    params TEXT NOT NULL,
    created_at TEXT NOT NULL
);

-- The goods page's record of a goods: name, prices, sale windows (Beijing time texts),
-- pictures, installment rule, service banner, spec groups (JSON text), the share price (null:
-- none) and the web detail (parameters HTML and pictures).
CREATE TABLE goods_details (
    good_id INTEGER PRIMARY KEY,
    pName TEXT NOT NULL DEFAULT '',
    caption TEXT NOT NULL DEFAULT '',
    pLabel TEXT NOT NULL DEFAULT '',
    minPrice MONEY NOT NULL DEFAULT 0,
    price MONEY NOT NULL DEFAULT 0,
    market_price MONEY NOT NULL DEFAULT 0,
    zis_special_price INTEGER NOT NULL DEFAULT 0,
    special_begin TEXT,
    special_end TEXT,
    isqg INTEGER NOT NULL DEFAULT 0,
    b_begin TEXT,
    b_end TEXT,
    p_number INTEGER NOT NULL DEFAULT 0,
    b_number INTEGER NOT NULL DEFAULT 0,
    stage TEXT NOT NULL DEFAULT '',
    stage_remark TEXT NOT NULL DEFAULT '',
    service_img TEXT NOT NULL DEFAULT '',
    pImage TEXT NOT NULL DEFAULT '[]',
    vendor_id INTEGER,
    minPrice_product INTEGER,
    spec_show TEXT NOT NULL DEFAULT '',
    share_price MONEY,
    pIntro TEXT NOT NULL DEFAULT '',
    introImage TEXT NOT NULL DEFAULT '[]'
);

-- Vendors (shops) of goods.
CREATE TABLE goods_vendors (
    Id INTEGER PRIMARY KEY,
    name TEXT NOT NULL DEFAULT '',
    sales_service TEXT NOT NULL DEFAULT '',
    prompt TEXT NOT NULL DEFAULT '',
    logo TEXT NOT NULL DEFAULT '',
    post_text TEXT NOT NULL DEFAULT ''
);

-- Coupons that can be claimed for a goods; claims per seller in goods_coupon_claims.
CREATE TABLE goods_coupons (
    Id INTEGER NOT NULL,
    good_id INTEGER NOT NULL,
    amount MONEY NOT NULL,
    meet_amount MONEY NOT NULL,
    begin_date TEXT,
    end_date TEXT,
    content TEXT NOT NULL DEFAULT '',
    promo_code TEXT NOT NULL DEFAULT ''
);
CREATE TABLE goods_coupon_claims (
    seller_id INTEGER NOT NULL,
    coupon_id INTEGER NOT NULL
);

-- Promotions of a goods (products_id 0) or of one of its products.
CREATE TABLE goods_promotions (
    id INTEGER PRIMARY KEY,
    good_id INTEGER NOT NULL,
    products_id INTEGER NOT NULL DEFAULT 0,
    img_url TEXT NOT NULL DEFAULT '',
    amount MONEY NOT NULL DEFAULT 0,
    type INTEGER NOT NULL DEFAULT 0,
    name TEXT NOT NULL DEFAULT ''
);

-- Products of a goods: one per combination of spec values (spec_array a JSON text).
CREATE TABLE goods_products (
    id INTEGER PRIMARY KEY,
    goods_id INTEGER NOT NULL,
    products_no TEXT NOT NULL DEFAULT '',
    spec_array TEXT NOT NULL DEFAULT '',
    cost_price MONEY NOT NULL,
    sell_price MONEY NOT NULL DEFAULT 0,
    market_price MONEY NOT NULL DEFAULT 0,
    store_nums INTEGER NOT NULL DEFAULT 0,
    xgnum INTEGER NOT NULL DEFAULT 0,
    virtual_amount MONEY NOT NULL DEFAULT 0,
    vendor_id INTEGER,
    postage_amount MONEY NOT NULL DEFAULT 0,
    free_amount MONEY NOT NULL DEFAULT 0
);

-- Items the home page places, by reply list: the carousel ("banner1"), the notice image
-- ("banner2"), the entrance background ("bkimg") and icons ("entrance"), the worth-buy and
-- theme-street section titles ("TITLE", "F1TITLE") and the guess-you-like title
-- ("GUESS_TITLE"); `item` is the item object as the reply carries it.
CREATE TABLE home_ads (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    list TEXT NOT NULL,
    position INTEGER NOT NULL DEFAULT 0,
    item TEXT NOT NULL
);

-- Home floors: the worth-buy reply's "F1" to "F3" (reply "worth") and the theme street's "F1"
-- (reply "street"), each a floor type with its items in `data`; the theme street's "F2" rows
-- are one item object each in `data`, without a type.
CREATE TABLE home_floors (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    reply TEXT NOT NULL,
    list TEXT NOT NULL,
    position INTEGER NOT NULL DEFAULT 0,
    type TEXT,
    data TEXT NOT NULL
);

-- The guess-you-like goods, in the order the grid pages them.
CREATE TABLE guess_like_goods (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    position INTEGER NOT NULL DEFAULT 0,
    goods_id INTEGER NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    img TEXT NOT NULL DEFAULT '',
    cost_price MONEY NOT NULL DEFAULT 0,
    state INTEGER NOT NULL DEFAULT 1,
    title TEXT NOT NULL DEFAULT '',
    begin_time TEXT NOT NULL DEFAULT '',
    end_time TEXT NOT NULL DEFAULT ''
);
-- A result text the goods search answers as it stands for one action, in place of what its
-- tables give (replies as a server may send them); empty unless a test puts one in.
CREATE TABLE search_replies (
    action TEXT PRIMARY KEY,
    body TEXT NOT NULL
);

-- The category tree of the category page: top categories have parent 0.
CREATE TABLE categories (
    category_id INTEGER PRIMARY KEY,
    parent_id INTEGER NOT NULL DEFAULT 0,
    name TEXT NOT NULL DEFAULT '',
    logo TEXT NOT NULL DEFAULT '',
    sort_order INTEGER NOT NULL DEFAULT 0,
    url TEXT NOT NULL DEFAULT '',
    colour TEXT NOT NULL DEFAULT ''
);

-- Brands of the catalogue; goods name theirs in search_goods.
CREATE TABLE brands (
    brand_id INTEGER PRIMARY KEY,
    name TEXT NOT NULL
);

-- The ads of a top category; type 3 names a goods.
CREATE TABLE category_ads (
    imgid INTEGER PRIMARY KEY,
    category_id INTEGER NOT NULL,
    img_url TEXT NOT NULL DEFAULT '',
    type INTEGER NOT NULL DEFAULT 0,
    url_address TEXT NOT NULL DEFAULT '',
    order_no INTEGER NOT NULL DEFAULT 0,
    good_id INTEGER
);

-- The goods search page's queries as they came, for checks.
CREATE TABLE class_goods_queries (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id TEXT,
    params TEXT NOT NULL,
    created_at TEXT NOT NULL
);

-- The play-and-earn items behind the home's activity taps.
CREATE TABLE play_earn_items (
    Id INTEGER PRIMARY KEY,
    type INTEGER,
    title TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT '',
    goods_id INTEGER,
    share_url TEXT NOT NULL DEFAULT '',
    share_img TEXT NOT NULL DEFAULT '',
    sid INTEGER,
    url_address TEXT NOT NULL DEFAULT '',
    link_url TEXT NOT NULL DEFAULT '',
    has_data INTEGER NOT NULL DEFAULT 1,
    message TEXT NOT NULL DEFAULT '',
    refusal TEXT NOT NULL DEFAULT ''
);

-- Coupons held by sellers (user_id): the coupon lists, the order coupon chooser and the coupon
-- counts of the seller summary. A coupon is used when is_use is 1 and expired once end_date (Beijing
-- time) has passed. products: a JSON list of the product ids it applies to; '' applies to all.
CREATE TABLE coupons (
    Id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL,
    seller_id INTEGER NOT NULL DEFAULT 0,
    type INTEGER NOT NULL DEFAULT 0,
    amount MONEY NOT NULL,
    meet_amount MONEY NOT NULL DEFAULT 0,
    promo_code TEXT NOT NULL DEFAULT '',
    begin_date TEXT,
    end_date TEXT,
    create_date TEXT,
    use_date TEXT,
    is_use INTEGER NOT NULL DEFAULT 0,
    seller_scope TEXT NOT NULL DEFAULT '',
    goods_scope TEXT NOT NULL DEFAULT '',
    products TEXT NOT NULL DEFAULT ''
);

-- Coupon codes that a seller can redeem for a coupon; uses_left NULL for a code without limit.
CREATE TABLE coupon_codes (
    code TEXT PRIMARY KEY,
    amount MONEY NOT NULL,
    meet_amount MONEY NOT NULL DEFAULT 0,
    begin_date TEXT,
    end_date TEXT,
    seller_scope TEXT NOT NULL DEFAULT '',
    goods_scope TEXT NOT NULL DEFAULT '',
    products TEXT NOT NULL DEFAULT '',
    uses_left INTEGER
);

-- The explanation shown beside the coupon-code field.
CREATE TABLE coupon_remarks (
    id INTEGER PRIMARY KEY,
    remark TEXT NOT NULL
);

-- Delivery addresses of sellers (user_id); is_default 1 marks a seller's one default address.
CREATE TABLE addresses (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL,
    accept_name TEXT NOT NULL DEFAULT '',
    zip TEXT NOT NULL DEFAULT '',
    telphone TEXT NOT NULL DEFAULT '',
    country INTEGER NOT NULL DEFAULT 0,
    province INTEGER,
    city INTEGER,
    area INTEGER,
    address TEXT NOT NULL DEFAULT '',
    mobile TEXT NOT NULL DEFAULT '',
    is_default INTEGER NOT NULL DEFAULT 0,
    card_no TEXT NOT NULL DEFAULT ''
);

-- Region names by id for the address replies (ids it does not know answer null names).
CREATE TABLE address_areas (
    area_id INTEGER PRIMARY KEY,
    parent_id INTEGER NOT NULL DEFAULT 0,
    area_name TEXT NOT NULL
);

-- Won prizes waiting for (or holding) their delivery address.
CREATE TABLE prizes (
    draw_id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL,
    activity_id INTEGER NOT NULL DEFAULT 0,
    prize_name TEXT NOT NULL DEFAULT '',
    name TEXT,
    postcode TEXT,
    province INTEGER,
    city INTEGER,
    area INTEGER,
    address TEXT,
    mobile TEXT,
    card_no TEXT,
    addressed_at TEXT
);
-- The gold-ticket return per piece of a product; null for none.
ALTER TABLE goods_products ADD COLUMN gold_price MONEY;

-- The order search's queries as they came, for checks.
CREATE TABLE order_search_queries (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id TEXT,
    params TEXT NOT NULL,
    created_at TEXT NOT NULL
);

-- A shop's customers and the shop's note on each.
CREATE TABLE shop_customers (
    shop_seller_id INTEGER NOT NULL,
    custom_id INTEGER NOT NULL,
    note TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (shop_seller_id, custom_id)
);

-- The cross-border tax per piece of a product; 0 for goods without one.
ALTER TABLE goods_products ADD COLUMN rate_amount MONEY NOT NULL DEFAULT 0;
-- What a reseller pays the mall for a product it sells in its shop (the catalogue's supply
-- price); a product without one costs its price (cost_price, what a buyer of the mall pays).
ALTER TABLE goods_products ADD COLUMN supply_price MONEY;
-- Gold tickets of a seller; an order that spends one marks it used.
CREATE TABLE gold_tickets (
    id INTEGER PRIMARY KEY,
    owner INTEGER NOT NULL,
    amount MONEY NOT NULL,
    used INTEGER NOT NULL DEFAULT 0,
    -- The order that used the ticket; a cancelled or returned order gives it back.
    used_order TEXT
);
-- The invoice title, kind and buyer's note of each shop of an order, as the order was placed.
CREATE TABLE order_invoices (
    order_no TEXT NOT NULL,
    vendor_id INTEGER NOT NULL DEFAULT 0,
    invoice_title TEXT NOT NULL DEFAULT '',
    zinvoice_type TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT ''
);
-- Shops whose orders need the buyer's invoice title.
CREATE TABLE invoice_vendors (
    vendor_id INTEGER PRIMARY KEY
);


-- Pay channels the cashier offers per order type (0 goods order, 4 phone top-up), in the
-- server's order; notice is the channel list's notice for that order type.
CREATE TABLE pay_channels (
    ordertype INTEGER NOT NULL,
    payment_id INTEGER NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    imgurl TEXT NOT NULL DEFAULT '',
    isRecommend INTEGER NOT NULL DEFAULT 0,
    sort INTEGER NOT NULL DEFAULT 0,
    notice TEXT NOT NULL DEFAULT ''
);
-- WeChat prepay orders: the pay order a prepay id names and the amount to pay when it was issued.
CREATE TABLE wx_prepays (
    prepay_id TEXT PRIMARY KEY,
    pay_orderid TEXT NOT NULL,
    amount MONEY NOT NULL DEFAULT 0
);
-- The providers' paid notices, one a provider trade (payment_id 7 Alipay, 9 WeChat Pay, 20 Alipay
-- transfer): the pay order it paid and the amount; refund 1 marks a trade for a pay order paid
-- already, a double payment the mall owes back.
CREATE TABLE pay_notices (
    payment_id INTEGER NOT NULL,
    trade_no TEXT NOT NULL,
    pay_orderid TEXT NOT NULL,
    amount MONEY NOT NULL DEFAULT 0,
    refund INTEGER NOT NULL DEFAULT 0,
    noticed_at TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (payment_id, trade_no)
);
-- Alipay transfer numbers the buyers reported, one per order (a new report replaces one that
-- waits): the number, when it came and when the back office handled it (empty while waiting).
CREATE TABLE ali_transfers (
    order_no TEXT PRIMARY KEY,
    seller_id INTEGER NOT NULL,
    trade_no TEXT NOT NULL,
    apply_time TEXT NOT NULL,
    handled_at TEXT NOT NULL DEFAULT ''
);
-- One transfer pays one order.
CREATE UNIQUE INDEX ali_transfers_trade_no ON ali_transfers (trade_no);
-- What a shop knows of a customer: name, avatar, mobile and address parts, null when unknown.
ALTER TABLE shop_customers ADD COLUMN username TEXT;
ALTER TABLE shop_customers ADD COLUMN head_ico TEXT;
ALTER TABLE shop_customers ADD COLUMN mobile TEXT;
ALTER TABLE shop_customers ADD COLUMN province TEXT;
ALTER TABLE shop_customers ADD COLUMN city TEXT;
ALTER TABLE shop_customers ADD COLUMN area TEXT;
ALTER TABLE shop_customers ADD COLUMN address TEXT;

-- Each seller's shelf: goods taken from the mall (copy_good_id) under a shelf id of their own
-- (900001 on, apart from mall ids), the recommended mark (commend_id, 0 for none), the place in
-- the shop's order (position, lowest first) and the special-price (1) or promotion (2) window.
CREATE TABLE shelf_goods (
    id INTEGER PRIMARY KEY,
    seller_id INTEGER NOT NULL,
    copy_good_id INTEGER NOT NULL,
    commend_id INTEGER NOT NULL DEFAULT 0,
    position INTEGER NOT NULL DEFAULT 0,
    zis_special_price INTEGER NOT NULL DEFAULT 0,
    zbegin_date TEXT,
    zend_date TEXT,
    UNIQUE (seller_id, copy_good_id)
);

-- The shop's sell price of each product of a shelf goods.
CREATE TABLE shelf_prices (
    shelf_id INTEGER NOT NULL,
    product_id INTEGER NOT NULL,
    sell_price MONEY NOT NULL,
    PRIMARY KEY (shelf_id, product_id)
);

-- Suggested retail ranges of products; a product without a row may be sold from its cost
-- price up to its market price (half again its cost when the market price is not above it).
CREATE TABLE product_ranges (
    product_id INTEGER PRIMARY KEY,
    price_min MONEY NOT NULL,
    price_max MONEY NOT NULL
);

-- Withdrawal amounts of a wallet: the gift account's withdrawable quota, what is being
-- withdrawn and what has been paid out; the unsettled and spent commission.

-- The ledger: the one record of a seller's money. `fen` is signed (what the account gained);
-- `account` one of 'revenue', 'subsidies', 'giving', 'red' (the four sources of the balance),
-- 'virtual' (pocket money), 'limit' (the gift account's withdrawal quota), 'withdrawal' (being
-- withdrawn) and 'mention' (withdrawn, gone out of the mall). `state` 'pending' is an earning
-- not yet settled, 'frozen' pocket money not yet exchanged, 'applied' a part of a withdrawal
-- that is being paid out; every other line counts at once.
CREATE TABLE money_flows (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    account TEXT NOT NULL,
    kind TEXT NOT NULL,
    state TEXT NOT NULL DEFAULT 'done',
    fen INTEGER NOT NULL,
    order_no TEXT,
    withdrawal_id INTEGER,
    created_at TEXT NOT NULL
);

-- Withdrawals: the amount (cash part and gift-quota part), the account, the state
-- ('applied', 'paid', 'refused') and the Beijing day it was asked for.
CREATE TABLE withdrawals (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    account_keyid TEXT NOT NULL,
    amount MONEY NOT NULL,
    quota MONEY NOT NULL DEFAULT 0,
    state TEXT NOT NULL DEFAULT 'applied',
    day TEXT NOT NULL,
    created_at TEXT NOT NULL
);

-- Where a seller's withdrawals may go (type 3: a WeChat account, keyid its union id).
CREATE TABLE withdrawal_accounts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    type INTEGER NOT NULL DEFAULT 3,
    keyid TEXT NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    openid TEXT,
    headimgurl TEXT
);

-- The real-name check before withdrawing: state 0 none, 1 passed, 2 registered and awaiting
-- its 0.01 payment, 3 failed; `paid` once the card page took the 0.01; `is_giving` of the last
-- account-base request (whether the gift quota joins the withdrawable total).
CREATE TABLE real_name_checks (
    seller_id INTEGER PRIMARY KEY,
    state INTEGER NOT NULL DEFAULT 0,
    real_name TEXT NOT NULL DEFAULT '',
    id_card TEXT NOT NULL DEFAULT '',
    auth_id TEXT,
    paid INTEGER NOT NULL DEFAULT 0,
    is_giving INTEGER NOT NULL DEFAULT 0
);

-- Identity numbers whose card already passed a real-name check elsewhere: their check fails.
CREATE TABLE used_id_cards (
    id_card TEXT PRIMARY KEY
);

-- Shop fronts: the floors of a shop's front page by `vid` ("F1" one object in `data`; "F2",
-- "F3TITLE" and "F4" one item per row; "F3" one section per row, `type` and its items as a
-- list in `data`), and the hot-goods banner ("TITLE", one item per row).
CREATE TABLE shop_floors (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    vid INTEGER NOT NULL,
    floor TEXT NOT NULL,
    position INTEGER NOT NULL DEFAULT 0,
    type TEXT,
    data TEXT NOT NULL
);
-- A shop's hot goods in display order, each a goods of `goods`.
CREATE TABLE shop_hot_goods (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    vid INTEGER NOT NULL,
    position INTEGER NOT NULL DEFAULT 0,
    goods_id INTEGER NOT NULL
);
-- The goods list of a play-and-earn kind (request "get_play_earn_info_type" by "pid"): the
-- brand or category id that the list shows, as "goods_id".
CREATE TABLE play_earn_types (
    pid INTEGER PRIMARY KEY,
    goods_id INTEGER NOT NULL
);

-- Balance statements: what an earning of the ledger was about. A revenue or subsidy row of
-- `money_flows` (kind 'earning', state 'done' settled or 'pending') names its source (the goods
-- of a revenue row, "订单补贴" and the like of a subsidy row), the down-line member it came from
-- and that member's level; a withdrawal keeps when the back office settled it.
ALTER TABLE money_flows ADD COLUMN note TEXT;
ALTER TABLE money_flows ADD COLUMN party TEXT;
ALTER TABLE money_flows ADD COLUMN party_level INTEGER NOT NULL DEFAULT 0;
ALTER TABLE withdrawals ADD COLUMN settled_at TEXT;
-- Share tasks and the novice task's steps per seller.
-- A share task's amounts are yuan in fen; for points tasks (amount_type 3) points times 100.
-- end_time is Beijing time "yyyy-MM-dd HH:mm:ss"; share_url and link_url as the reply sends them.
CREATE TABLE share_tasks (
    sid INTEGER PRIMARY KEY,
    title TEXT NOT NULL,
    icon TEXT NOT NULL DEFAULT '',
    link_url TEXT NOT NULL DEFAULT '',
    share_url TEXT NOT NULL DEFAULT '',
    amount_type INTEGER NOT NULL,
    reward_type INTEGER NOT NULL,
    red_amount MONEY NOT NULL DEFAULT 0,
    reward_total MONEY NOT NULL DEFAULT 0,
    virtual_amount MONEY NOT NULL DEFAULT 0,
    integral_amount MONEY NOT NULL DEFAULT 0,
    red_total MONEY,
    virtual_total MONEY,
    integral_total MONEY,
    share_number INTEGER NOT NULL DEFAULT 0,
    surplus_number INTEGER NOT NULL DEFAULT 0,
    share_total MONEY NOT NULL DEFAULT 0,
    seller_total INTEGER NOT NULL DEFAULT 0,
    create_time TEXT NOT NULL DEFAULT '',
    end_time TEXT NOT NULL DEFAULT '',
    sort_order INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE novice_progress (
    seller_id INTEGER NOT NULL,
    detail_id INTEGER NOT NULL,
    is_finished INTEGER NOT NULL DEFAULT 0,
    is_closed INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (seller_id, detail_id)
);
-- Points mall: the points categories (request "get_category" with "is_choose" 47; all of them
-- lie under the points root, category 1, whose goods list holds every points goods), the
-- spec description of a points goods ("show" of "get_integralgoods_spec"; a goods without a
-- row has none), the goods lists asked for, the entry buttons of a page by location ("get_diy_button") and the four
-- points prices of a product, which the order takes before the goods' own.
CREATE TABLE points_categories (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    sort_order INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE points_goods_shows (
    good_id INTEGER PRIMARY KEY,
    show TEXT NOT NULL
);
CREATE TABLE diy_buttons (
    id INTEGER PRIMARY KEY,
    location INTEGER NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    img TEXT NOT NULL DEFAULT '',
    type INTEGER NOT NULL DEFAULT 0,
    sort_order INTEGER NOT NULL DEFAULT 0
);
-- The points goods lists as they were asked for, for checks.
CREATE TABLE points_goods_queries (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id TEXT,
    parent_id INTEGER,
    page INTEGER,
    rows INTEGER
);
ALTER TABLE goods_products ADD COLUMN zmoney MONEY;
ALTER TABLE goods_products ADD COLUMN zmoney_integral MONEY;
ALTER TABLE goods_products ADD COLUMN zintegral INTEGER;
ALTER TABLE goods_products ADD COLUMN zintegral_money INTEGER;
-- Partners and promotion material: what partners brought their up-seller, promoter profiles, the
-- partner-invitation share records and the sharing material.
CREATE TABLE partner_contributions (
    id INTEGER PRIMARY KEY,
    seller_id INTEGER NOT NULL,
    from_seller_id INTEGER NOT NULL,
    commis MONEY NOT NULL DEFAULT 0,
    integral INTEGER NOT NULL DEFAULT 0,
    is_withdrawal INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE promoter_profiles (
    seller_id INTEGER PRIMARY KEY,
    class_num INTEGER NOT NULL DEFAULT 1,
    email TEXT NOT NULL DEFAULT ''
);
CREATE TABLE invite_shares (
    id INTEGER PRIMARY KEY,
    seller_id INTEGER NOT NULL,
    position INTEGER NOT NULL DEFAULT 0,
    url TEXT NOT NULL DEFAULT '',
    logo TEXT NOT NULL DEFAULT '',
    txt TEXT NOT NULL DEFAULT '',
    title TEXT NOT NULL DEFAULT '',
    img_url TEXT NOT NULL DEFAULT '',
    show_title TEXT NOT NULL DEFAULT '',
    show_desc TEXT NOT NULL DEFAULT '',
    detail_desc TEXT NOT NULL DEFAULT ''
);
CREATE TABLE micro_arms (
    armid INTEGER PRIMARY KEY,
    type_name TEXT NOT NULL,
    kind_position INTEGER NOT NULL DEFAULT 0,
    position INTEGER NOT NULL DEFAULT 0,
    share_desc TEXT,
    is_checkOnsell INTEGER NOT NULL DEFAULT 0,
    share_url TEXT NOT NULL DEFAULT '',
    img_urls TEXT NOT NULL DEFAULT '[]',
    goods TEXT NOT NULL DEFAULT '[]',
    share_times INTEGER NOT NULL DEFAULT 0
);
-- Bounty tasks. `reward_tasks` are the tasks users published: the publisher, the publishing state
-- (`publish_state` 1 released and running) and pay state (`pay_status` 1 paid), the reward of one
-- share (`amount`) and the escrow still held for the shares not paid out (`escrow`, at first
-- shares × amount), both in fen. What a taker sees of a task (its `task_state`, shares left,
-- participants) is worked out from the participations in `reward_task_joins` for each caller.
CREATE TABLE reward_tasks (
    id INTEGER PRIMARY KEY,
    publisher_id INTEGER NOT NULL,
    title TEXT NOT NULL,
    icon TEXT,
    t_type INTEGER NOT NULL DEFAULT 0,
    type INTEGER NOT NULL DEFAULT 0,
    p_count INTEGER NOT NULL DEFAULT 1,
    task_number INTEGER NOT NULL,
    amount MONEY NOT NULL,
    escrow MONEY NOT NULL DEFAULT 0,
    hots REAL NOT NULL DEFAULT 0,
    begin_time TEXT,
    end_time TEXT,
    create_time TEXT,
    publish_state INTEGER NOT NULL DEFAULT 1,
    pay_status INTEGER NOT NULL DEFAULT 1,
    content TEXT,
    content_img TEXT,
    reward_type INTEGER NOT NULL DEFAULT 0,
    reward_name TEXT,
    is_sales INTEGER NOT NULL DEFAULT 0,
    text_title TEXT,
    remark TEXT,
    img_count INTEGER NOT NULL DEFAULT 3,
    min_num_img INTEGER NOT NULL DEFAULT 0,
    mobile TEXT,
    is_auto INTEGER NOT NULL DEFAULT 0,
    client_type INTEGER NOT NULL DEFAULT 0,
    review_content TEXT
);
-- A task's description images in order.
CREATE TABLE reward_task_images (
    id INTEGER PRIMARY KEY,
    task_id INTEGER NOT NULL,
    position INTEGER NOT NULL DEFAULT 0,
    img_url TEXT NOT NULL
);
-- Participations: who took a task, when, and where its review stands (`state` 2 waiting for
-- review, 4 rejected, 5 done, 7 ended, 12 abnormal); `reward` is what a passed one paid, in fen.
-- The taker's name and avatar are kept as they were when the task was taken.
CREATE TABLE reward_task_joins (
    id INTEGER PRIMARY KEY,
    task_id INTEGER NOT NULL,
    seller_id INTEGER NOT NULL,
    nick_name TEXT,
    logo TEXT,
    state INTEGER NOT NULL DEFAULT 2,
    join_date TEXT NOT NULL,
    reward MONEY NOT NULL DEFAULT 0
);
-- The submissions of a participation and their reviews, the newest last.
CREATE TABLE reward_task_reviews (
    id INTEGER PRIMARY KEY,
    join_id INTEGER NOT NULL,
    submit_date TEXT,
    submit_content TEXT,
    img_str TEXT,
    review_date TEXT,
    review_content TEXT
);
-- Points: the ledger of every change of a seller's points (sellers.score moves only with an
-- entry here; created_at in Beijing time, month its Beijing month), the coupons offered for
-- points (point_as_text 1 sends "point" as a text), and the messages that carried an exchanged
-- coupon's one-use code (a coupon_codes row) to a mobile number.
CREATE TABLE points_entries (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    created_at TEXT NOT NULL,
    month INTEGER NOT NULL,
    num INTEGER NOT NULL,
    txt TEXT NOT NULL DEFAULT '',
    state_txt TEXT NOT NULL DEFAULT '',
    order_no TEXT NOT NULL DEFAULT ''
);
CREATE TABLE point_coupons (
    id INTEGER PRIMARY KEY,
    title TEXT NOT NULL DEFAULT '',
    amount MONEY NOT NULL DEFAULT 0,
    meet_amount MONEY NOT NULL DEFAULT 0,
    point INTEGER NOT NULL,
    point_as_text INTEGER NOT NULL DEFAULT 0,
    coupons_nums INTEGER NOT NULL,
    use_nums INTEGER NOT NULL DEFAULT 0,
    img TEXT NOT NULL DEFAULT '',
    ad_img TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT '',
    information TEXT NOT NULL DEFAULT '',
    content TEXT NOT NULL DEFAULT '',
    start_time TEXT,
    end_time TEXT,
    create_date TEXT,
    seller_id INTEGER NOT NULL DEFAULT 0,
    is_visible INTEGER NOT NULL DEFAULT 1,
    promo_code TEXT NOT NULL DEFAULT '',
    company_name TEXT NOT NULL DEFAULT ''
);
CREATE TABLE point_coupon_messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    coupon_id INTEGER NOT NULL,
    mobile TEXT NOT NULL,
    code TEXT NOT NULL,
    text TEXT NOT NULL,
    sent_at TEXT NOT NULL
);
-- Message centre: what each message of the category pages points to ("GetMsgInfo"; `target`
-- is the reply's "Data" as JSON text, an empty one answers an empty "Data"), the message
-- groups a seller has read ("ReadMsg", up to the group's newest message id), and the
-- marketing messages ("get_marketing_mess"; `content` the text the server sends).
CREATE TABLE message_targets (
    gid INTEGER PRIMARY KEY,
    receiver INTEGER NOT NULL DEFAULT 0,
    type INTEGER NOT NULL,
    target TEXT NOT NULL DEFAULT ''
);
CREATE TABLE message_group_reads (
    seller_id INTEGER NOT NULL,
    category INTEGER NOT NULL,
    read_upto INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (seller_id, category)
);
CREATE TABLE marketing_messages (
    gid INTEGER PRIMARY KEY,
    receiver INTEGER NOT NULL DEFAULT 0,
    createTime TEXT NOT NULL DEFAULT '',
    content TEXT NOT NULL DEFAULT ''
);
-- Gold tickets and their trades between users. A ticket holds its balance (amount, fen), its
-- face value and validity; a ticket in an open trade is frozen; a spent (used) or expired one is
-- invalid. An order takes part of a ticket (gold_ticket_spends) and a cancelled or returned order
-- gives that part back. The wallet's gold amount and count always follow the owner's usable tickets.
ALTER TABLE gold_tickets ADD COLUMN face MONEY;
ALTER TABLE gold_tickets ADD COLUMN begin_at TEXT NOT NULL DEFAULT '2026-01-01 00:00:00';
ALTER TABLE gold_tickets ADD COLUMN end_at TEXT NOT NULL DEFAULT '2027-12-31 23:59:59';
ALTER TABLE gold_tickets ADD COLUMN frozen INTEGER NOT NULL DEFAULT 0;
CREATE TABLE gold_ticket_spends (
    order_no TEXT NOT NULL,
    ticket_id INTEGER NOT NULL,
    amount MONEY NOT NULL,
    returned INTEGER NOT NULL DEFAULT 0
);
-- state 0 waiting for the buyer's payment, 1 completed, 2 closed; payable = price + fee,
-- receivable = price - fee; pay_orderid is what the pay channels and their notices name.
CREATE TABLE gold_trades (
    id INTEGER PRIMARY KEY,
    trade_no TEXT NOT NULL UNIQUE,
    pay_orderid TEXT NOT NULL UNIQUE,
    ticket_id INTEGER NOT NULL,
    -- the ticket's balance and face value as they were traded
    ticket_amount MONEY NOT NULL,
    face MONEY NOT NULL,
    seller_id INTEGER NOT NULL,
    buyer_id INTEGER NOT NULL,
    price MONEY NOT NULL,
    fee MONEY NOT NULL,
    receivable MONEY NOT NULL,
    payable MONEY NOT NULL,
    state INTEGER NOT NULL DEFAULT 0,
    payment_id INTEGER,
    pay_trade_no TEXT,
    created_at TEXT NOT NULL,
    paid_at TEXT,
    closed_at TEXT
);
-- The sandbox's own time in Beijing, written when its clock is set and at the start of every
-- request: what views compare dates with, so that they read the sandbox's clock (which a test
-- may hold on another day) and not the machine's.
CREATE TABLE sandbox_clock (now TEXT NOT NULL);
INSERT INTO sandbox_clock (now) VALUES (strftime('%Y-%m-%d %H:%M:%S', 'now', '+8 hours'));
CREATE VIEW gold_usable AS
    SELECT owner, COALESCE(SUM(amount), 0) AS fen, COUNT(*) AS tickets FROM gold_tickets
    WHERE used = 0 AND frozen = 0 AND amount > 0 AND end_at >= (SELECT now FROM sandbox_clock)
    GROUP BY owner;

-- Pocket money: when a seller last looked at the pocket-money account ("set_read_water").
-- The pocket-money ledger is `money_flows` with account 'virtual' (state 'frozen': gathered,
-- not yet exchanged).
CREATE TABLE pocket_money_reads (
    seller_id INTEGER NOT NULL,
    type INTEGER NOT NULL,
    read_at TEXT NOT NULL,
    PRIMARY KEY (seller_id, type)
);

-- The grab events a seller was paid for: once per event day.
CREATE TABLE pocket_money_grabs (
    seller_id INTEGER NOT NULL,
    event_day TEXT NOT NULL,
    fen INTEGER NOT NULL,
    grabbed_at TEXT NOT NULL,
    PRIMARY KEY (seller_id, event_day)
);
-- My prizes: what each won prize is (kind 1 goods with a quantity, 2 cash with an amount), its
-- state (goods: 1 waiting for an address, 2 waiting to ship, 0 shipped; cash: 1 to collect,
-- 2 paying out, 0 paid), the activity that gave it and the parcel once shipped.
ALTER TABLE prizes ADD COLUMN type INTEGER NOT NULL DEFAULT 1;
ALTER TABLE prizes ADD COLUMN value MONEY NOT NULL DEFAULT 100;
ALTER TABLE prizes ADD COLUMN state INTEGER NOT NULL DEFAULT 1;
ALTER TABLE prizes ADD COLUMN img TEXT NOT NULL DEFAULT '';
ALTER TABLE prizes ADD COLUMN source TEXT NOT NULL DEFAULT '幸运大转盘';
ALTER TABLE prizes ADD COLUMN source_ico TEXT NOT NULL DEFAULT '';
ALTER TABLE prizes ADD COLUMN won_at TEXT NOT NULL DEFAULT '2026-12-01 10:00:00';
ALTER TABLE prizes ADD COLUMN delivery_code TEXT NOT NULL DEFAULT '';
ALTER TABLE prizes ADD COLUMN company_code TEXT NOT NULL DEFAULT '';

-- Commission: the month summary of a merchant (amounts in fen), the points of the commission
-- lines by period type (1 week, 2 month, 3 year) in chart order, and the detail periods.
CREATE TABLE commission_summaries (
    seller_id INTEGER PRIMARY KEY,
    fixed_income INTEGER NOT NULL DEFAULT 0,
    p_invitation INTEGER NOT NULL DEFAULT 0,
    p_sales INTEGER NOT NULL DEFAULT 0,
    f_invitation TEXT,
    f_sales TEXT,
    shops_count INTEGER NOT NULL DEFAULT 0,
    max_invitation INTEGER NOT NULL DEFAULT 0,
    inv_text TEXT,
    sales INTEGER NOT NULL DEFAULT 0,
    max_sales INTEGER NOT NULL DEFAULT 0,
    sal_text TEXT
);
CREATE TABLE commission_lines (
    id INTEGER PRIMARY KEY,
    seller_id INTEGER NOT NULL,
    type INTEGER NOT NULL,
    position INTEGER NOT NULL,
    dates TEXT NOT NULL,
    invite_com INTEGER NOT NULL DEFAULT 0,
    sales_com INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE commission_details (
    id INTEGER PRIMARY KEY,
    seller_id INTEGER NOT NULL,
    position INTEGER NOT NULL,
    dates TEXT NOT NULL,
    invite_com INTEGER NOT NULL DEFAULT 0,
    sales_com INTEGER NOT NULL DEFAULT 0,
    amount INTEGER NOT NULL DEFAULT 0,
    num INTEGER NOT NULL DEFAULT 0
);

-- One-yuan draw: the draw orders a buyer pays through the pay page, each with its own pay order
-- for the providers' notices (amount in fen), paid once.
CREATE TABLE one_yuan_orders (
    id INTEGER PRIMARY KEY,
    pay_orderid TEXT NOT NULL UNIQUE,
    seller_id INTEGER NOT NULL,
    amount MONEY NOT NULL,
    paid INTEGER NOT NULL DEFAULT 0,
    payment_id INTEGER,
    pay_trade_no TEXT,
    paid_at TEXT
);
-- Gift account: the notice text of a seller's gift account (no row, or null: no notice), the
-- withdrawal quota packs (amount in fen; state 0 to receive, 1 received, 2 used; `month` the
-- month 1 to 12 it is listed under, null for none; `end_date` its last day in Beijing time),
-- and the month a gift-account ledger row is listed under when the back office set one.
CREATE TABLE gift_accounts (
    seller_id INTEGER PRIMARY KEY,
    giving_text TEXT
);
CREATE TABLE limit_packs (
    lid INTEGER PRIMARY KEY,
    seller_id INTEGER NOT NULL,
    amount MONEY NOT NULL,
    state INTEGER NOT NULL DEFAULT 0,
    month INTEGER,
    end_date TEXT NOT NULL,
    note TEXT,
    position INTEGER NOT NULL DEFAULT 0,
    received_at TEXT
);
ALTER TABLE money_flows ADD COLUMN list_month INTEGER;
-- Merchant remarks: the name and note a promoter gives each of its down-line merchants.
CREATE TABLE extension_remarks (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    c_seller_id INTEGER NOT NULL,
    remarks_name TEXT,
    remarks_phone TEXT,
    remarks_note TEXT,
    updated_at TEXT,
    UNIQUE (seller_id, c_seller_id)
);
-- Bounty publishing. `reward_task_options` are the choices offered when a task is written
-- ("REWARD_TASK_TYPE" participation options, "REWARD_TYPE" reward types); a publisher's task
-- state is `reward_tasks.publish_state` (0 under review, 1 running, 2 waiting for payment,
-- 3 rejected, 4 passed, 5 ended, 6 cancelled). `reward_task_refunds` holds the escrow (fen) a
-- cancelled paid task gives back to its publisher's pay account, one row per task.
CREATE TABLE reward_task_options (
    id INTEGER PRIMARY KEY,
    kind TEXT NOT NULL,
    type INTEGER NOT NULL,
    name TEXT NOT NULL,
    position INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE reward_task_refunds (
    id INTEGER PRIMARY KEY,
    task_id INTEGER NOT NULL UNIQUE,
    seller_id INTEGER NOT NULL,
    amount MONEY NOT NULL,
    create_time TEXT
);
-- Play-and-earn: the level challenge. `challenge_stages` are the eleven stage kinds (name, task,
-- reward in fen, cash-out flag, the multiplier of the skip and draw cards, rules texts);
-- `challenges` one seller's challenge (state 0 running, 9 given up or stopped, 2 over and paid;
-- `will_get` the cash gathered, `payout` what 4 pays into the red-packet account);
-- `challenge_runs` the stages reached in a challenge, in order (state 0 open, 1 cleared,
-- 3 drawn, 5 skipped, 9 given up).
CREATE TABLE challenge_stages (
    type_id INTEGER PRIMARY KEY,
    no INTEGER NOT NULL,
    detal_name TEXT NOT NULL,
    detal_request TEXT NOT NULL,
    totalcount INTEGER NOT NULL DEFAULT 1,
    amount MONEY NOT NULL DEFAULT 0,
    is_take INTEGER NOT NULL DEFAULT 0,
    fold TEXT NOT NULL DEFAULT '',
    task_desc TEXT NOT NULL DEFAULT '',
    task_guides TEXT NOT NULL DEFAULT ''
);
CREATE TABLE challenges (
    Id INTEGER PRIMARY KEY,
    seller_id INTEGER NOT NULL,
    state INTEGER NOT NULL DEFAULT 0,
    will_get MONEY NOT NULL DEFAULT 0,
    payout MONEY NOT NULL DEFAULT 0,
    paid INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE challenge_runs (
    Id INTEGER PRIMARY KEY,
    mast_id INTEGER NOT NULL,
    type_id INTEGER NOT NULL,
    state INTEGER NOT NULL DEFAULT 0,
    finishedcount INTEGER NOT NULL DEFAULT 0,
    todaycount INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
-- Lottery wheel and shake: the wheel's prizes in sector order (type NULL: a prize without a
-- kind; value in fen for cash and coupons, points or pieces × 100 otherwise; weight: its share
-- of the draws), every draw made (the winner lists read them), and every shake draw.
CREATE TABLE lottery_prizes (
    id INTEGER PRIMARY KEY,
    position INTEGER NOT NULL,
    name TEXT NOT NULL,
    type INTEGER,
    value MONEY NOT NULL DEFAULT 0,
    img TEXT NOT NULL DEFAULT '',
    weight INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE lottery_draws (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    prize_id INTEGER NOT NULL,
    uname TEXT NOT NULL,
    pname TEXT NOT NULL,
    type INTEGER NOT NULL DEFAULT 0,
    value_fen INTEGER NOT NULL DEFAULT 0,
    day TEXT NOT NULL,
    drawn_at TEXT NOT NULL
);
CREATE TABLE shake_draws (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    t_type INTEGER NOT NULL DEFAULT 0,
    day TEXT NOT NULL,
    reward_type INTEGER NOT NULL,
    msg TEXT NOT NULL DEFAULT '',
    drawn_at TEXT NOT NULL
);
-- Bounty fee payment: a task's pay order for its escrow (ids from 910001), `amount` in fen,
-- `paid` 1 once a provider notice or the card page paid it.
CREATE TABLE reward_task_pay_orders (
    id INTEGER PRIMARY KEY,
    task_id INTEGER NOT NULL,
    seller_id INTEGER NOT NULL,
    amount MONEY NOT NULL,
    paid INTEGER NOT NULL DEFAULT 0,
    payment_id INTEGER,
    create_time TEXT
);
-- Cross-border goods: the goods' import tax rate (a fraction as text; null: none given) and the
-- queries the cross-border lists were asked with.
ALTER TABLE goods ADD COLUMN rate TEXT;
CREATE TABLE cross_border_queries (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    action TEXT NOT NULL,
    seller_id,
    params TEXT NOT NULL,
    created_at TEXT NOT NULL
);
-- Phone top-up: its banners, carriers by number prefix, the offers of each carrier, and the
-- top-up side of a top-up order (orders of type 2).
CREATE TABLE topup_ads (
    Id INTEGER PRIMARY KEY,
    type INTEGER NOT NULL,
    title TEXT NOT NULL DEFAULT '',
    img_url TEXT NOT NULL DEFAULT '',
    sort INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE topup_carriers (
    prefix TEXT PRIMARY KEY,
    carrier TEXT NOT NULL
);
CREATE TABLE topup_offers (
    product_Id INTEGER PRIMARY KEY,
    carrier TEXT NOT NULL,
    total_amount MONEY NOT NULL,
    real_amount MONEY NOT NULL,
    max_virtual_amount MONEY NOT NULL DEFAULT 0,
    max_goldstamp_amount MONEY NOT NULL DEFAULT 0,
    text_value TEXT NOT NULL DEFAULT ''
);
CREATE TABLE topup_orders (
    order_no TEXT PRIMARY KEY,
    mobile TEXT NOT NULL,
    carrier TEXT NOT NULL,
    product_Id INTEGER NOT NULL,
    total_amount MONEY NOT NULL
);

-- Red packets: the packets filed for a seller (amount fixed at grant; claim period and times in
-- Beijing "yyyy-MM-dd HH:mm:ss"; opened_at null while unopened), the ledger rows of the
-- red-packet account naming their packet, and the merchant's red-packet hand-out (one per
-- seller: state 'running', 'closed' or 'not_started', its phrase once set), the hand-out
-- records and who received a packet of one.
CREATE TABLE red_packets (
    id INTEGER PRIMARY KEY,
    seller_id INTEGER NOT NULL,
    name TEXT,
    type INTEGER NOT NULL DEFAULT 1,
    fen MONEY NOT NULL,
    begin_at TEXT NOT NULL,
    end_at TEXT NOT NULL,
    created_at TEXT NOT NULL,
    opened_at TEXT
);
ALTER TABLE money_flows ADD COLUMN red_id INTEGER;
CREATE TABLE red_handouts (
    seller_id INTEGER PRIMARY KEY,
    state TEXT NOT NULL DEFAULT 'running',
    count INTEGER NOT NULL DEFAULT 0,
    contents TEXT,
    endurl TEXT,
    share_id INTEGER
);
CREATE TABLE red_share_records (
    share_id INTEGER PRIMARY KEY,
    seller_id INTEGER NOT NULL,
    red_coding TEXT NOT NULL,
    fen MONEY NOT NULL DEFAULT 0,
    contents TEXT,
    endtime TEXT,
    receive_count INTEGER NOT NULL DEFAULT 0,
    total_count INTEGER NOT NULL DEFAULT 0,
    type INTEGER NOT NULL DEFAULT 0,
    time TEXT
);
CREATE TABLE red_receivers (
    id INTEGER PRIMARY KEY,
    share_id INTEGER NOT NULL,
    mobile TEXT NOT NULL,
    logo TEXT,
    fen MONEY NOT NULL,
    received_at TEXT,
    is_new TEXT
);
-- Annual-meeting activity: the timetable's windows ("yj" shake lottery, "hb" red-packet rain,
-- Beijing time), each meeting's rules, the shake lottery's prizes, every draw and grab, and the
-- participants' OA accounts (the password only as a salted SHA-256).
CREATE TABLE meeting_windows (
    seq INTEGER PRIMARY KEY,
    id INTEGER NOT NULL,
    kind TEXT NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    begin_at TEXT NOT NULL,
    end_at TEXT NOT NULL
);
CREATE TABLE meetings (
    meeting_id INTEGER PRIMARY KEY,
    valid_num INTEGER NOT NULL DEFAULT 0,
    valid_time INTEGER NOT NULL DEFAULT 0,
    is_rob INTEGER NOT NULL DEFAULT 0,
    max_draws INTEGER NOT NULL DEFAULT 10,
    max_grabs INTEGER NOT NULL DEFAULT 10,
    win_percent INTEGER NOT NULL DEFAULT 50,
    win_min MONEY NOT NULL DEFAULT 0,
    win_max MONEY NOT NULL DEFAULT 0
);
CREATE TABLE meeting_prizes (
    seq INTEGER PRIMARY KEY,
    meeting_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    count INTEGER NOT NULL DEFAULT -1,
    reward_type INTEGER NOT NULL DEFAULT 0,
    msg TEXT NOT NULL DEFAULT '',
    weight INTEGER NOT NULL DEFAULT 1,
    amount MONEY NOT NULL DEFAULT 0
);
CREATE TABLE meeting_grabs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller_id INTEGER NOT NULL,
    meeting_id INTEGER NOT NULL,
    rob_type INTEGER NOT NULL,
    is_get INTEGER NOT NULL,
    amount MONEY NOT NULL DEFAULT 0,
    reward_type INTEGER NOT NULL DEFAULT 0,
    result TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL
);
CREATE TABLE meeting_accounts (
    seller_id INTEGER PRIMARY KEY,
    is_auth INTEGER NOT NULL DEFAULT 3,
    mrv_user_no TEXT NOT NULL DEFAULT '',
    pwd_salt TEXT NOT NULL DEFAULT '',
    pwd_hash TEXT NOT NULL DEFAULT ''
);
-- Discovery page: the gift-show entries ("goods" and "articles" lists), the likes and shares of
-- sellers, and the notice shown above them (per seller; seller 0 for everyone else), kept as
-- the JSON text the reply carries so that odd notices can be set as they are.
CREATE TABLE discovery_entries (
    Id INTEGER PRIMARY KEY,
    list TEXT NOT NULL,
    position INTEGER NOT NULL DEFAULT 0,
    img_type INTEGER,
    typeid TEXT,
    type INTEGER NOT NULL DEFAULT 0,
    name TEXT NOT NULL DEFAULT '',
    desc TEXT NOT NULL DEFAULT '',
    imgurl TEXT NOT NULL DEFAULT '',
    link_url TEXT NOT NULL DEFAULT '',
    good_id TEXT NOT NULL DEFAULT '',
    goods_ref INTEGER,
    good_show TEXT,
    has_store INTEGER NOT NULL DEFAULT 1,
    negative_imgurl TEXT,
    share_imgurl TEXT,
    shareUrl TEXT NOT NULL DEFAULT '',
    create_time TEXT NOT NULL DEFAULT ''
);
CREATE TABLE discovery_likes (
    gift_id INTEGER NOT NULL,
    seller_id INTEGER NOT NULL,
    PRIMARY KEY (gift_id, seller_id)
);
CREATE TABLE discovery_shares (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    gift_id INTEGER NOT NULL,
    seller_id INTEGER NOT NULL,
    shared_at TEXT NOT NULL DEFAULT ''
);
CREATE TABLE discovery_notices (
    seller_id INTEGER PRIMARY KEY,
    notice TEXT NOT NULL
);
-- Native plaza page: its shop sections in display order (each shop's object in `data`: "vid",
-- "name", "logo" and its rows of "type" and "Data"), its hot goods of `goods` in display order
-- and the title pictures above them (one item per row).
CREATE TABLE plaza_sections (
    Id INTEGER PRIMARY KEY,
    position INTEGER NOT NULL DEFAULT 0,
    data TEXT NOT NULL
);
CREATE TABLE plaza_hot_goods (
    Id INTEGER PRIMARY KEY,
    position INTEGER NOT NULL DEFAULT 0,
    goods_id INTEGER NOT NULL
);
CREATE TABLE plaza_titles (
    Id INTEGER PRIMARY KEY,
    position INTEGER NOT NULL DEFAULT 0,
    data TEXT NOT NULL
);
-- Chat service: messages posted to /ichat/cgi/message_send.api (ids from 1050000) and the ids
-- reported to /ichat/cgi/message_received.api.
CREATE TABLE chat_messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sender TEXT NOT NULL,
    receiver TEXT NOT NULL,
    content TEXT NOT NULL,
    type INTEGER NOT NULL DEFAULT 0,
    create_time INTEGER NOT NULL,
    content_lenght TEXT NOT NULL DEFAULT ''
);
INSERT INTO sqlite_sequence (name, seq) VALUES ('chat_messages', 1049999);
CREATE TABLE chat_received (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    gid TEXT NOT NULL
);

-- Shop and brand goods lists (request 181 "get_all_goods"/"get_goods" by "vid"): a shop's goods
-- in display order. A "vid" with no row here is no shop.
CREATE TABLE shop_goods (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    vid INTEGER NOT NULL,
    position INTEGER NOT NULL DEFAULT 0,
    goods_id INTEGER NOT NULL
);
-- The brand goods list's and the shop goods lists' queries as they came, for checks.
CREATE TABLE result_list_queries (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    action TEXT NOT NULL,
    params TEXT NOT NULL,
    created_at TEXT NOT NULL
);

-- A seller's wallet, one for every account: every figure summed from the ledger, computed here
-- and nowhere else.
-- balance = revenue + subsidy + gift + red packets; withdrawable = revenue + subsidy + usable
-- pocket money + red packets; the gift quota never exceeds the gift account. Used revenue and
-- subsidy are what left the account (settled less usable); used balance what orders took from
-- the four sources, net of what came back.
CREATE INDEX money_flows_seller ON money_flows (seller_id, account);
CREATE VIEW wallet_ledger AS
    SELECT seller_id,
           SUM(CASE WHEN account = 'revenue' AND state <> 'pending' THEN fen ELSE 0 END) AS revenue,
           SUM(CASE WHEN account = 'revenue' AND state = 'pending' THEN fen ELSE 0 END) AS revenue_pending,
           SUM(CASE WHEN account = 'revenue' AND kind = 'earning' THEN fen ELSE 0 END) AS revenue_earned,
           SUM(CASE WHEN account = 'subsidies' AND state <> 'pending' THEN fen ELSE 0 END) AS subsidy,
           SUM(CASE WHEN account = 'subsidies' AND state = 'pending' THEN fen ELSE 0 END) AS subsidy_pending,
           SUM(CASE WHEN account = 'subsidies' AND kind = 'earning' THEN fen ELSE 0 END) AS subsidy_earned,
           SUM(CASE WHEN account = 'giving' THEN fen ELSE 0 END) AS gift,
           SUM(CASE WHEN account = 'limit' THEN fen ELSE 0 END) AS quota,
           SUM(CASE WHEN account = 'red' THEN fen ELSE 0 END) AS red,
           SUM(CASE WHEN account = 'red' AND kind = 'red_open' THEN fen ELSE 0 END) AS red_received,
           SUM(CASE WHEN account = 'virtual' AND state <> 'frozen' THEN fen ELSE 0 END) AS pocket,
           SUM(CASE WHEN account = 'virtual' AND state = 'frozen' THEN fen ELSE 0 END) AS pocket_frozen,
           SUM(CASE WHEN account = 'withdrawal' THEN fen ELSE 0 END) AS withdrawing,
           SUM(CASE WHEN account = 'mention' THEN fen ELSE 0 END) AS withdrawn,
           SUM(CASE WHEN account IN ('revenue', 'subsidies', 'giving', 'red') AND kind IN ('spend', 'refund')
                    THEN fen ELSE 0 END) AS spent
    FROM money_flows GROUP BY seller_id;
CREATE VIEW wallets AS
    SELECT seller_id, virtual_point,
           revenue + subsidy + gift + red AS balance_amount,
           revenue + subsidy + pocket + red AS can_total_amount,
           revenue AS revenue_amount, revenue AS usableIncome,
           subsidy AS subsidies_amount, subsidy AS usableCommission,
           revenue_pending + subsidy_pending AS no_settlement_amount,
           revenue_pending AS frozen_income, subsidy_pending AS frozen_commission,
           revenue_earned AS allIncome, subsidy_earned AS allCommission,
           revenue_earned - revenue_pending AS last_earn, subsidy_earned - subsidy_pending AS last_commission,
           revenue_earned - revenue_pending - revenue AS used_income,
           subsidy_earned - subsidy_pending - subsidy AS used_commission,
           -spent AS used_balance,
           gift AS giving_amount, MAX(0, MIN(quota, gift)) AS limit_amount,
           red AS red_amount, red_received AS red_sum_amount,
           pocket + pocket_frozen AS virtual_amount, pocket AS can_virtual_amount, pocket_frozen AS frozen_virtual_amount,
           withdrawing AS withdrawal_amount, withdrawn AS mention_amount,
           gold_amount, gold_count
    FROM (SELECT a.id AS seller_id, IFNULL(h.virtual_point, 0) AS virtual_point,
                 IFNULL(l.revenue, 0) AS revenue, IFNULL(l.revenue_pending, 0) AS revenue_pending,
                 IFNULL(l.revenue_earned, 0) AS revenue_earned,
                 IFNULL(l.subsidy, 0) AS subsidy, IFNULL(l.subsidy_pending, 0) AS subsidy_pending,
                 IFNULL(l.subsidy_earned, 0) AS subsidy_earned,
                 IFNULL(l.gift, 0) AS gift, IFNULL(l.quota, 0) AS quota, IFNULL(l.red, 0) AS red,
                 IFNULL(l.red_received, 0) AS red_received, IFNULL(l.pocket, 0) AS pocket,
                 IFNULL(l.pocket_frozen, 0) AS pocket_frozen, IFNULL(l.withdrawing, 0) AS withdrawing,
                 IFNULL(l.withdrawn, 0) AS withdrawn, IFNULL(l.spent, 0) AS spent,
                 IFNULL(g.fen, 0) AS gold_amount, IFNULL(g.tickets, 0) AS gold_count
          FROM accounts a LEFT JOIN wallet_holders h ON h.seller_id = a.id
          LEFT JOIN wallet_ledger l ON l.seller_id = a.id
          LEFT JOIN gold_usable g ON g.owner = a.id);

-- Parcels as their carriers report them: each event of a waybill, "at" in Beijing
-- "yyyy-MM-dd HH:mm:ss"; and the carriers' names by code.
CREATE TABLE parcel_events (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    freight_code TEXT NOT NULL,
    delivery_code TEXT NOT NULL,
    at TEXT NOT NULL,
    text TEXT NOT NULL
);
CREATE INDEX parcel_events_waybill ON parcel_events (delivery_code);
CREATE TABLE parcel_carriers (
    code TEXT PRIMARY KEY,
    name TEXT NOT NULL
);
