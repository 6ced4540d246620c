// Everything the programs use of the framework, in one include.
#pragma once

#include <fw/App.h>
#include <fw/Dialog.h>
#include <fw/FileDialog.h>
#include <fw/Files.h>
#include <fw/String.h>
#include <fw/WinApi.h>
#include <fw/Wnd.h>
