# The rules the subsystems share about a crew, and the one result type.
tq_add_test(tst_team_rules db/tst_team_rules.cpp CORE)
tq_add_test(tst_file_platform db/tst_file_platform.cpp CORE)
