void bv_testsupport_placeholder() {}
