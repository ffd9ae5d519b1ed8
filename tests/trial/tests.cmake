tq_add_test(tst_trial_card trial/tst_trial_card.cpp CORE)
tq_add_test(tst_trial_record trial/tst_trial_record.cpp CORE)
tq_add_test(tst_trial_page trial/tst_trial_page.cpp)
tq_add_test(tst_trial_station trial/tst_trial_station.cpp)
