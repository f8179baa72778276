package com.tarvo.mobileapp.plimsa;

import android.app.Activity;

/** The plugin's privacy page: started by an intent, never called. */
public class PrivacyActivity extends Activity {}
