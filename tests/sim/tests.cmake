tq_add_test(tst_simulation sim/tst_simulation.cpp CORE)
tq_add_test(tst_sim_mode sim/tst_sim_mode.cpp)
