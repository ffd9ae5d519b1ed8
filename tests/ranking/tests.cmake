tq_add_test(tst_ranking ranking/tst_ranking.cpp CORE)
tq_add_test(tst_ranking_page ranking/tst_ranking_page.cpp)
tq_add_test(tst_ranking_handlers ranking/tst_ranking_handlers.cpp)
