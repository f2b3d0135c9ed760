#include "returndata/zfsCalcServices.h"

namespace {

zfsCalcServices* currentServices = nullptr;

}

zfsCalcServices::zfsCalcServices() {
    currentServices = this;
}

zfsCalcServices::~zfsCalcServices() {
    if (currentServices == this)
        currentServices = nullptr;
}

zfsCalcServices* zfsCalcServices::Current() {
    return currentServices;
}
