#include "returndata/zfsCalcServices.h"

namespace {

zfsCalcServices* s_currentServices = nullptr;

}

zfsCalcServices::zfsCalcServices() {
    s_currentServices = this;
}

zfsCalcServices::~zfsCalcServices() {
    if (s_currentServices == this)
        s_currentServices = nullptr;
}

zfsCalcServices* zfsCalcServices::Current() {
    return s_currentServices;
}
